#pragma once
// The flowers of a level under its button in level view: one per flower the level brought home,
// in the colour it was brought home in.
#include <array>
#include <vector>

#include "platform/scene/Component.h"

class StarFlowerLevel : public platform::Component {
public:
    std::array<int, 3> colours{-1, -1, -1};  // each flower's colour, -1 for none
    bool shown = false;
    bool achieved = false;

    // Shows the level's flowers (its starValue) after `delay` seconds.
    void Show(const std::vector<int>& starValue, float delay);
    void Hide();
    // After a win: the level's flowers bloom in (achieved) or wait for the win's sequence.
    void AfterLevelAcheived(bool levelAchieved, int flowers);

private:
    platform::Routine ShowAfter(float delay);
};
