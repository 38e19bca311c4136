#pragma once
// One dream of a level: a short vignette shown in a thought bubble before or after the level,
// and again from the dream icon on the level's button.
#include <string>

struct LevelDream {
    int levelNumber = 0;          // the level's index in its world
    int dreamNumber = 0;          // which vignette the world's dream animation plays
    std::string dreamButtonIcon;  // the icon's picture name
    float dreamTime = 4.5f;       // seconds on screen
    float angle = 0;              // degrees about the view axis, where the icon sits around the button
    bool playAtStart = false;     // shown before the level; false: after it
    int actualLvlID = 0;          // the running number of the level it belongs to (64: the last level)
    std::string caption;          // the localisation key of the line it whispers
};

// The map's buttons name a level's dream by this name.
using MapDream = LevelDream;
