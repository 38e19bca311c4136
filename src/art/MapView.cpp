#include "art/MapView.h"

#include <cmath>

#include "art/ArtPaint.h"
#include "progress/LevelMoodsManager.h"
#include "progress/World.h"
#include "progress/WorldManager.h"

namespace art {

MapView ReadMap() {
    MapView view;
    const WorldManager* map = WorldManager::instance;
    if (map == nullptr) return view;
    view.map = map;
    view.mode = map->Mode();
    const LevelMoodsManager* moods = map->_LevelMoodsManager;
    // Choosing a level writes the mode at once; the map stays on screen until it has hidden, and
    // a level started straight away hides it from its beginning.
    const bool hidden = InState(map->_Anim, "Hidden");
    view.showing = (view.mode != WorldBtnMode::InGame || !hidden) && (moods == nullptr || !moods->playingLevel);
    view.worldShown = moods != nullptr ? moods->worldShown : map->currentWorldSelected;
    if (view.worldShown >= 0 && view.worldShown < WorldManager::kWorldCount) {
        if (const World* shown = map->_Worlds[static_cast<std::size_t>(view.worldShown)]) {
            view.shownUnlocked = shown->Unlocked();
        }
    }
    const float t = StateProgress(map->_Anim, 0);
    if (hidden) view.alpha = 0;
    if (InState(map->_Anim, "HideSlowly")) view.alpha = 1 - t;
    if (InState(map->_Anim, "WorldOpen")) view.alpha = t;
    // Between the views the buttons dip out and come back as the other view.
    if (InState(map->_Anim, "HideLevels")) view.alpha = std::fabs(1 - 2 * t);
    if (map->selectedWorld != nullptr) view.selectedWorld = map->selectedWorld->worldNum;
    return view;
}

}  // namespace art
