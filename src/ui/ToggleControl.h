#pragma once
// The stored state of a settings switch and its sounds. The player's flip is told on `changed`
// (once); a value set from code only moves the switch and never tells anyone again. A flip
// clicks only once the scene has run 2 s, and at most once in 0.1 s.
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace GenericUI {
class GenericUIToggle;
}

class ToggleControl : public platform::Component {
public:
    platform::Event<bool> changed;

    bool isON() const { return isON_; }
    void Bind(GenericUI::GenericUIToggle* toggle, bool initial);
    void SetToggleValSound(bool val);
    void SetToggleValNoSound(bool val);

private:
    void Show(bool val);
    GenericUI::GenericUIToggle* toggleUI_ = nullptr;
    bool isON_ = false;
    double quietUntil_ = 0;  // unscaled seconds
    platform::Connection widgetChanged_;
};
