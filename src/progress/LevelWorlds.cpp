/*
 * Sets up the eight worlds without the map and starts single levels by number. Build creates the
 * keepers that StartLevel later finds through ForWorld, so without a started map it has to run
 * first. ParseLevelArgument only checks the form of the text; whether the level exists is settled
 * when it is started.
 */
#include "progress/LevelWorlds.h"

#include <charconv>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/LevelRecords.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/WorldManager.h"

std::vector<LevelStatManagerBase*> LevelWorlds::Build(platform::World& world, const LevelRecords& records,
                                                      platform::GameObject* parent) {
    std::vector<LevelStatManagerBase*> keepers;
    for (int n = 0; n < LevelRecords::kWorldCount; ++n) {
        platform::GameObject* object = world.Create("World" + std::to_string(n), parent);
        object->SetTag("World");
        LevelStatManagerBase* keeper = LevelStatManagerBase::AddTo(object);
        // The level children must exist before MStart, which collects them and loads their
        // progress.
        records.BuildWorld(n, object);
        keeper->MStart(n, {}, {}, {});
        keepers.push_back(keeper);
    }
    // A chain of complete worlds unlocks in one pass.
    for (std::size_t n = 0; n + 1 < keepers.size(); ++n) {
        // Testing worldUnlocked first spares an open world a needless save. With worlds 0 and 1
        // complete and 2 locked, the step at n = 1 opens world 2.
        if (keepers[n]->AllLevelsComplete() && !keepers[n + 1]->worldUnlocked) keepers[n + 1]->ActivateWorld();
    }
    return keepers;
}

std::optional<std::pair<int, int>> LevelWorlds::ParseLevelArgument(std::string_view text) {
    const std::size_t split = text.find('_');
    if (split == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        // Three characters at most keep the value within int.
        if (part.empty() || part.size() > 3) return std::nullopt;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Requiring the whole part to be consumed rejects "2_5_1", whose second part "5_1" stops
        // at the underscore; from_chars accepts a minus sign, hence the test for negatives.
        if (error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        return value;
    };
    const std::optional<int> world = number(text.substr(0, split));
    const std::optional<int> level = number(text.substr(split + 1));
    if (!world || !level) return std::nullopt;
    return std::make_pair(*world, *level);
}

bool LevelWorlds::StartLevel(int world, int level) {
    // With the map, the level starts as the map starts it, so its end comes back to the map.
    if (WorldManager* map = WorldManager::instance; map != nullptr && map->started) {
        if (map->StartLevelNow(world, level)) return true;
        platform::Log::Error("there is no level " + std::to_string(world) + "_" + std::to_string(level));
        return false;
    }
    LevelStatManagerBase* keeper = LevelStatManagerBase::ForWorld(world);
    if (keeper == nullptr) {
        platform::Log::Error("there is no world " + std::to_string(world));
        return false;
    }
    // ShowLevel logs its own failures, so none is logged here.
    return keeper->ShowLevel(level);
}
