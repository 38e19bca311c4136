#pragma once
// Where the player stands in the whole game, in the form the runner prints: the active scene,
// what the screen shows (the story, the map or a round), the world on the map, and every world's
// and level's progress as the map holds it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class World;
}

struct JourneySnapshot {
    std::optional<std::string> scene;  // the active scene's name; none before the first
    std::string view = "round";        // "story", "map" or "round"
    std::optional<int> world;          // the world whose levels the map shows or plays
    nlohmann::ordered_json map;        // {"worlds":[{"unlocked","complete","levels":[...]}]}, or null
};

JourneySnapshot TakeJourneySnapshot(platform::World& world);
// Adds "scene", "view", "world" and "map" to a dump.
void AddJourney(const JourneySnapshot& journey, nlohmann::ordered_json& dump);
