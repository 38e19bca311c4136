/*
 * Declares the counter component, which holds the count with the text and colour to draw for it; a
 * change made through UpdateValue can land over several frames.
 */
#pragma once
// The moves counter: its count is the round's number of moves left.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class UISwipeCounter : public platform::Component {
public:
    int swipeCount = 0;
    // Raised by each Update_Value run and lowered when that run ends, though not below 0.
    int waitingForSwipeCounter = 0;
    std::string swipeCountText;
    std::string swipeCountMaxText;
    platform::Color textColour{1, 1, 1, 1};
    platform::Animator* _Anim = nullptr;
    std::vector<platform::Color> swipesRemainingColour;

    int SwipeCount() const { return swipeCount; }

    void SetCounter(int value);
    void UpdateValue(int val, bool fromShuffle, float waitingTime, bool fromReward);
    void IncreaseCounter(int value);
    void StopScoreWobble();
    platform::Routine Update_Value(int val, bool fromShuffle, float waitingTime, bool fromReward);

protected:
    void Awake() override;
};
