#pragma once
// Shows the colour of the seed after the one in the girl's hand.
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class NextColourUI : public platform::Component {
public:
    platform::Animator* _Anim = nullptr;
    std::string TriggerString = "State";
    int shownColour = -1;

    void SetState(int stateValue);
};
