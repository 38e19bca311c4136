#pragma once
// The eight world keepers with their levels, built from the level records, and starting a level
// the way the world map does: for runs that go straight to a level (--level W_L) and for tests.
// The world map builds its own keepers in its scene.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class GameObject;
class World;
}  // namespace platform
class LevelRecords;
class LevelStatManagerBase;

class LevelWorlds {
public:
    // One object "World<n>" per world under `parent` with its keeper and level children; each
    // keeper is started (the world and its levels are loaded or get their first-run values), then
    // a world after a complete one is unlocked, as the map does at its start.
    static std::vector<LevelStatManagerBase*> Build(platform::World& world, const LevelRecords& records,
                                                    platform::GameObject* parent = nullptr);

    // "W_L" (both from 0) as (W, L); none for anything else.
    static std::optional<std::pair<int, int>> ParseLevelArgument(std::string_view text);

    // Starts level L of world W through its keeper's ShowLevel, which hands the level and its two
    // outcome callbacks to the game mode and begins the game; with the world map, the map starts it
    // at once (the world and level selected, the map hidden) so the level's end returns to the map.
    // False (and logged) when the world or level does not exist or there is no game mode.
    static bool StartLevel(int world, int level);
};
