/*
 * Builds the trigger name from prefix and number: "State" and 2 fire "State2".
 */
#include "round/NextColourUI.h"

#include <string>

#include "platform/anim/Animator.h"

void NextColourUI::SetState(int stateValue) {
    shownColour = stateValue;
    if (_Anim != nullptr) _Anim->SetTrigger(TriggerString + std::to_string(stateValue));
}
