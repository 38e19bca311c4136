/*
 * Treats moodRects as a queue in which the last entry is the mood on show. Start makes the others
 * transparent and starts a repeating call, by the name Awake registered, to ChangeBackground,
 * which rotates the queue and cross-fades. Update only turns the transform.
 */
#include "effects/DynamicBackground.h"

#include "effects/MotionComfort.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kSnap = 0.01f;  // a fade short enough to look instant
}

void DynamicBackground::Awake() {
    DefineOperation("ChangeBackground", [this] { ChangeBackground(); });
}

void DynamicBackground::Start() {
    // Written as i + 1 < size so that an empty list does not wrap the unsigned subtraction.
    for (std::size_t i = 0; i + 1 < moodRects.size(); ++i) {
        if (moodRects[i] != nullptr) platform::Tween::Alpha(moodRects[i]->gameObject(), 0, kSnap);
    }
    InvokeRepeating("ChangeBackground", kChangeEvery, kChangeEvery);
}

void DynamicBackground::Update() {
    if (MotionComfort::Reduced(world())) return;
    transform().localEulerAngles.z += rotationsPerMinute * world().clock().deltaTime;
}

void DynamicBackground::ChangeBackground() {
    if (moodRects.size() < 2 || moodRects.front() == nullptr) return;
    MoodRect* rising = moodRects.front();
    // With moods A, B, C the list becomes B, C, A: A rises and C, now second from the end, is the
    // one covered.
    moodRects.erase(moodRects.begin());
    moodRects.push_back(rising);
    rising->gameObject()->SetAsLastSibling();
    // The mood it covers is the one just below it at the end of the list.
    MoodRect* covered = moodRects[moodRects.size() - 2];
    platform::Tween::Alpha(rising->gameObject(), 1, kRiseSeconds).OnComplete([covered, rising] {
        if (covered != nullptr && covered != rising) platform::Tween::Alpha(covered->gameObject(), 0, kSnap);
    });
}
