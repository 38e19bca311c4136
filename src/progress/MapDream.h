#pragma once
// A dream a level button can show and play: where its icon sits on the button, its picture, the
// level it belongs to and how long it plays. No level carries one yet; a dream is played as a
// plain timed wait until the dreams themselves exist.
#include <string>

struct MapDream {
    float angle = 0;      // degrees about the view axis, where the icon sits around the button
    std::string icon;     // the icon's picture name
    int actualLvlID = 0;  // the running number of the level it belongs to (64: the last level)
    float length = 3.0f;  // seconds it plays
};
