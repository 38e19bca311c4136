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
    // A level may begin before the mode is written (runs that go straight to a level).
    view.showing = view.mode != WorldBtnMode::InGame && (moods == nullptr || !moods->levelPlaying);
    view.worldShown = moods != nullptr ? moods->worldShown : map->currentWorldSelected;
    if (view.worldShown >= 0 && view.worldShown < WorldManager::kWorldCount) {
        if (const World* shown = map->_Worlds[static_cast<std::size_t>(view.worldShown)]) {
            view.shownUnlocked = shown->Unlocked();
        }
    }
    const float t = StateProgress(map->_Anim, 0);
    if (InState(map->_Anim, "HideEverything") || InState(map->_Anim, "HideSlowly")) view.alpha = 1 - t;
    // Between the views the buttons dip out and come back as the other view.
    if (InState(map->_Anim, "HideLevels")) view.alpha = std::fabs(1 - 2 * t);
    if (map->selectedWorld != nullptr && view.mode != WorldBtnMode::World) view.selectedWorld = map->selectedWorld->worldNum;
    return view;
}

}  // namespace art
