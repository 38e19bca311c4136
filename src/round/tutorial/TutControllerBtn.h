#pragma once
// One button prompt of the tutorial (select, move or quick throw), with the icon of the button
// to press. Animator bools "show" and "idle".
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class TutControllerBtn : public platform::Component {
public:
    platform::Animator* Animator = nullptr;
    std::string icon;  // the name of the button's picture
    bool show = false;
    bool idle = false;

    void Show(bool value);
    void Idle(bool value);
    virtual void SetInput(const std::string& cInput) { icon = cInput; }
};

// A keyboard prompt keeps the key picture it was made with.
class TutKeyboardBtn : public TutControllerBtn {
public:
    void SetInput(const std::string&) override {}
};
