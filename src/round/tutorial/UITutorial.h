#pragma once
// The tutorial's hand: it taps on the column to throw into, or rides the demonstration line in
// its swiping pose. Animator bools "Showing" and "swiping", trigger "Exit".
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class UITutorial : public platform::Component {
public:
    platform::GameObject* hand = nullptr;
    platform::Animator* _Anim = nullptr;
    bool showing = false;

    bool Swiping() const;
    void ShowHandTap();
    void ShowHandSwipe();
    void Hidehand();
    void HandFinished();
};
