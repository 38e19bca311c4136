#pragma once
// What the world map shows this frame, as its drawing needs it: whether it is on screen, which
// world's scenery is behind it and whether that world is open yet. Read from the map's keeper;
// without a map (a level started straight away) nothing of it shows.
#include "progress/WorldBtnMode.h"

class WorldManager;

namespace art {

struct MapView {
    const WorldManager* map = nullptr;
    bool showing = false;  // the map is on screen: not during a level or a dream
    WorldBtnMode mode = WorldBtnMode::InGame;
    int worldShown = 0;  // the world behind the map: the one opened, or the ring's preview
    bool shownUnlocked = true;
    int selectedWorld = -1;  // the world whose levels the buttons show (or last showed), else -1
    float alpha = 1;         // the map fading as it hides for a level or between views
};

// The map of the world being drawn (the keeper publishes itself in its world).
MapView ReadMap();

}  // namespace art
