/*
 * Drives a level's row of three flowers through flags and triggers on their animators. Show
 * empties the row, picks the pictures from the saved colours and raises the flowers after a delay;
 * AfterLevelAcheived instead starts a timed sequence that flies flowers in or settles them. The
 * waiting is done in routines, which HideFlowers stops first so that a pending one cannot raise
 * flowers again.
 */
#include "progress/StarFlowerLevel.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "platform/anim/Animator.h"

namespace {
constexpr audio::Effect kFlowersSnap{60};
constexpr float kFlowerStep = 0.23f;
}  // namespace

void StarFlowerLevel::LevelOpen(const std::vector<int>& starValue, const std::vector<int>& sprites) {
    // Surplus entries are ignored, and a list shorter than the row leaves the remaining flowers as
    // they were.
    const std::size_t count = std::min(_Flowers.size(), starValue.size());
    for (std::size_t i = 0; i < count; ++i) {
        Flower& f = _Flowers[i];
        const int entry = starValue[i];
        // A saved colour beyond the pictures (a damaged save) shows no flower.
        f.achieved = entry >= 0 && static_cast<std::size_t>(entry) < sprites.size();
        if (f.achieved) f.flower = sprites[static_cast<std::size_t>(entry)];
        // With four pictures, entries 2, -1 and 7 give colours 2, -1 and -1. A flower not achieved
        // keeps its old picture index, so test achieved before using it.
        colours[i] = f.achieved ? f.flower : -1;
    }
}

void StarFlowerLevel::SetBool(int i, const char* name, bool value) {
    if (platform::Animator* anim = _Flowers[static_cast<std::size_t>(i)]._Anim) anim->SetBool(name, value);
}

void StarFlowerLevel::ShowLevel() {
    for (int i = 0; i < static_cast<int>(_Flowers.size()); ++i) {
        if (!_Flowers[static_cast<std::size_t>(i)].achieved) continue;
        SetBool(i, "fromInGame", false);
        SetBool(i, "show", true);
    }
    shown = true;
}

void StarFlowerLevel::HideFlowers() {
    StopAllRoutines();
    for (int i = 0; i < static_cast<int>(_Flowers.size()); ++i) SetBool(i, "show", false);
    shown = false;
}

void StarFlowerLevel::Show(const std::vector<int>& starValue, float delay) {
    // Must come before StartRoutine below, since hiding stops the routines.
    HideFlowers();
    // LevelOpen may not reach every flower, so without this a one-entry list would leave flowers
    // two and three achieved from the last level.
    for (Flower& f : _Flowers) f.achieved = false;
    colours = {-1, -1, -1};
    static const std::vector<int> kPictures{0, 1, 2, 3};
    LevelOpen(starValue, kPictures);
    StartRoutine(ShowAfter(delay));
}

platform::Routine StarFlowerLevel::ShowAfter(float delay) {
    co_await platform::Seconds{delay};
    ShowLevel();
}

void StarFlowerLevel::AfterLevelAcheived(bool levelAchieved, int numberOfStars) {
    achieved = levelAchieved;
    const int count = std::clamp(numberOfStars, 0, static_cast<int>(_Flowers.size()));
    StartRoutine(levelAchieved ? Settle(count) : FlyIn(count));
}

// With three flowers the starts fall at about 0, 0.23 and 0.46 s. The step after the last one ends
// at 0.69 s, so the single sound and the first snap come at 2.00 s, the others at 2.23 and 2.46 s.
platform::Routine StarFlowerLevel::FlyIn(int count) {
    for (int i = 0; i < count; ++i) {
        SetBool(i, "fromInGame", true);
        SetBool(i, "newAchievement", true);
        SetBool(i, "show", true);
        if (platform::Animator* anim = _Flowers[static_cast<std::size_t>(i)]._Anim) anim->SetTrigger("animate");
        co_await platform::Seconds{kFlowerStep};
    }
    co_await platform::Seconds{1.31f};
    audio::SoundController::Instance().PlayNewSound(kFlowersSnap);
    for (int i = 0; i < count; ++i) {
        if (platform::Animator* anim = _Flowers[static_cast<std::size_t>(i)]._Anim) anim->SetTrigger("Snap");
        co_await platform::Seconds{kFlowerStep};
    }
}

// Leaves "show" alone, so the flowers stay up while their fly-in flags are cleared one by one.
platform::Routine StarFlowerLevel::Settle(int count) {
    co_await platform::Seconds{1.5f};
    for (int i = 0; i < count; ++i) {
        SetBool(i, "newAchievement", false);
        SetBool(i, "fromInGame", false);
        co_await platform::Seconds{0.1f};
    }
}
