/*
 * Applies changes to the moves count and keeps its text, colour, sound and wobble in step.
 * SetCounter sets a starting value at once, while UpdateValue and IncreaseCounter start
 * Update_Value, which waits, changes the count and then picks the colour. Each run holds a "moves
 * counter" activity and counts itself in waitingForSwipeCounter until it ends.
 */
#include "round/UISwipeCounter.h"

#include <algorithm>
#include <string>

#include "audio/SoundController.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

void UISwipeCounter::Awake() {
    if (_Anim == nullptr) _Anim = gameObject()->GetComponent<platform::Animator>();
    if (swipesRemainingColour.empty()) {
        // Low counts warm from red (none left) through orange to yellow.
        swipesRemainingColour = {{0.95f, 0.25f, 0.25f, 1}, {0.95f, 0.35f, 0.25f, 1}, {0.97f, 0.5f, 0.25f, 1},
                                 {0.98f, 0.65f, 0.3f, 1},  {0.98f, 0.8f, 0.35f, 1},  {0.98f, 0.9f, 0.5f, 1}};
    }
    // Invoke and CancelInvoke below find the operation by this name.
    DefineOperation("StopScoreWobble", [this] { StopScoreWobble(); });
}

void UISwipeCounter::SetCounter(int value) {
    swipeCountText = std::to_string(value);
    swipeCountMaxText = std::to_string(value);
    swipeCount = value;
    textColour = {1, 1, 1, 1};
}

void UISwipeCounter::UpdateValue(int val, bool fromShuffle, float waitingTime, bool fromReward) {
    StartRoutine(Update_Value(val, fromShuffle, waitingTime, fromReward));
}

void UISwipeCounter::IncreaseCounter(int value) { UpdateValue(value, false, 0.5f, true); }

void UISwipeCounter::StopScoreWobble() {
    if (_Anim != nullptr) _Anim->SetBool("SwipeDecrease", false);
}

platform::Routine UISwipeCounter::Update_Value(int val, bool fromShuffle, float waitingTime, bool fromReward) {
    ++waitingForSwipeCounter;
    const platform::ActivityToken busy = world().activity().Hold("moves counter");
    if (waitingTime > 0) co_await platform::Seconds{waitingTime};
    // A stop left pending by an earlier change would otherwise cut this wobble short.
    CancelInvoke("StopScoreWobble");
    if (_Anim != nullptr) _Anim->SetBool("SwipeDecrease", true);
    // Zero and losses are applied in one step; a gain counts up with a sound for each move, so 5
    // moves take about 0.65 seconds.
    if (val <= 0) {
        swipeCount += val;
        swipeCountText = std::to_string(swipeCount);
    } else {
        for (int i = 0; i < val; ++i) {
            ++swipeCount;
            swipeCountText = std::to_string(swipeCount);
            audio::SoundController::Instance().PlayNewSound(audio::Effect::SwipeCountUp);
            co_await platform::Seconds{0.13f};
        }
    }
    const int entries = static_cast<int>(swipesRemainingColour.size());
    if (fromReward || swipeCount >= entries || entries == 0) {
        textColour = {1, 1, 1, 1};
    } else {
        // With the six default colours, 5 left picks the last, 0 the first, and a negative count
        // is clamped to the first. From 6 up the text is white.
        textColour = swipesRemainingColour[static_cast<std::size_t>(std::clamp(swipeCount, 0, entries - 1))];
    }
    Invoke("StopScoreWobble", 0.15f);
    if (fromShuffle && _Anim != nullptr) _Anim->SetTrigger("Shuffled");
    // The round's statue reset may have cleared the count meanwhile.
    waitingForSwipeCounter = std::max(0, waitingForSwipeCounter - 1);
}
