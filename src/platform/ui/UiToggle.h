#pragma once
// An on/off switch. A press flips it and tells onValueChanged; code can set it with or without
// telling.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class UiToggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        onValueChanged.Invoke(on);
    }
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void Press() override {
        if (IsInteractable()) SetIsOn(!isOn_);
    }

private:
    bool isOn_ = false;
};

}  // namespace platform::ui
