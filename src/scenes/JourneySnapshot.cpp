/*
 * Works out where the player is in the whole game and turns it into JSON. TakeJourneySnapshot
 * takes the scene, view and world from the scene manager, the round and the map, while MapJson and
 * LevelJson supply the progress. AddJourney then writes the finished snapshot into a dump.
 */
#include "scenes/JourneySnapshot.h"

#include "board/LevelStat.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "progress/LevelProgress.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/World.h"
#include "progress/WorldManager.h"
#include "round/RoundManager.h"

namespace {

// Missing progress counts as 0 flowers. The level itself is used unchecked, so index must lie
// within 0 to LevelCount() - 1, as MapJson's loop keeps it.
nlohmann::ordered_json LevelJson(const LevelStatManagerBase& keeper, int index) {
    const LevelStat* level = keeper.Level(index);
    const LevelProgress* progress = keeper.ProgressOf(index);
    return {{"unlocked", level->levelUnlocked},
            {"achieved", level->levelAcheived},
            {"flowers", progress != nullptr ? progress->numberOfStarsAchieved() : 0}};
}

nlohmann::ordered_json MapJson() {
    const auto keepers = LevelStatManagerBase::Worlds();
    // Without a keeper the result is JSON null, not an object with an empty list.
    if (keepers.empty()) return nullptr;
    nlohmann::ordered_json worlds = nlohmann::ordered_json::array();
    for (const LevelStatManagerBase* keeper : keepers) {
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (int i = 0; i < keeper->LevelCount(); ++i) levels.push_back(LevelJson(*keeper, i));
        worlds.push_back({{"unlocked", keeper->worldUnlocked},
                          {"complete", keeper->AllLevelsComplete()},
                          {"levels", std::move(levels)}});
    }
    return {{"worlds", std::move(worlds)}};
}

}  // namespace

JourneySnapshot TakeJourneySnapshot(platform::World& world) {
    JourneySnapshot s;
    if (const auto* scenes = world.Find<platform::SceneManager>(); scenes && !scenes->ActiveSceneName().empty())
        s.scene = scenes->ActiveSceneName();
    // A scene without a name counts as the game scene, so the view is then "map" or "round", not
    // "story".
    const bool inGameScene = !s.scene || *s.scene == "GameScene";
    const RoundManager* rm = RoundManager::instance;
    // The instance is static and may belong to another world, so it counts only if its world is
    // the one asked about; the map gets the same test below.
    const bool playing = rm != nullptr && &rm->world() == &world && rm->chosenLevel != nullptr;
    const WorldManager* map = WorldManager::instance;
    if (map != nullptr && &map->world() != &world) map = nullptr;
    // A level started straight from the command line has no map around it.
    const bool onMap = map != nullptr ? map->Mode() != WorldBtnMode::InGame : !playing;
    s.view = !inGameScene ? "story" : onMap ? "map" : "round";
    // The map's selected world comes first, then the world of the level being played; with
    // neither, the field stays empty.
    if (map != nullptr && map->selectedWorld != nullptr) {
        s.world = map->selectedWorld->worldNum;
    } else if (playing) {
        s.world = rm->chosenLevel->worldID;
    }
    s.map = MapJson();
    return s;
}

void AddJourney(const JourneySnapshot& journey, nlohmann::ordered_json& dump) {
    // A missing value is written as null, so the key is present either way.
    dump["scene"] = journey.scene ? nlohmann::ordered_json(*journey.scene) : nlohmann::ordered_json(nullptr);
    dump["view"] = journey.view;
    dump["world"] = journey.world ? nlohmann::ordered_json(*journey.world) : nlohmann::ordered_json(nullptr);
    dump["map"] = journey.map;
}
