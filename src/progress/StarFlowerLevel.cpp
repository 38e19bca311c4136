#include "progress/StarFlowerLevel.h"

void StarFlowerLevel::Show(const std::vector<int>& starValue, float delay) {
    StopAllRoutines();
    colours = {-1, -1, -1};
    for (std::size_t i = 0; i < colours.size() && i < starValue.size(); ++i) colours[i] = starValue[i];
    StartRoutine(ShowAfter(delay));
}

void StarFlowerLevel::Hide() {
    StopAllRoutines();
    shown = false;
}

void StarFlowerLevel::AfterLevelAcheived(bool levelAchieved, int /*flowers*/) { achieved = levelAchieved; }

platform::Routine StarFlowerLevel::ShowAfter(float delay) {
    co_await platform::Seconds{delay};
    shown = true;
}
