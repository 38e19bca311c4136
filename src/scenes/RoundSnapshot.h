#pragma once
// What a round looks like now, in the form the runner prints: cell states and seeds in cell
// order, next-drop cells, hand, targets, moves, goals, glass, bubbles, captures, shuffles,
// flower stars, the result and the game time.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class World;
}

struct RoundSnapshot {
    std::string level;  // "W_L"
    int rows = 0;
    int cols = 0;
    std::vector<std::pair<int, int>> cells;  // [state, seed colour or -1], cell-number order
    std::vector<int> nextDrop;
    std::vector<int> hand;
    std::vector<int> targets;
    int movesLeft = 0;
    std::array<std::optional<int>, 4> goals;  // seeds still needed, none for a statue not in play
    int glassLeft = 0;
    int bubblesPopped = 0;
    int captures = 0;
    int shuffles = 0;
    std::vector<int> stars;
    std::string result = "playing";  // "playing", "won" or "lost"
    double time = 0;
    // The open menu panel, and the player's settings once they differ from a first start; both
    // left out of the dump otherwise, so the dump of a round played without them stays as it was.
    std::optional<std::string> menu;
    std::optional<nlohmann::ordered_json> settings;
};

RoundSnapshot TakeRoundSnapshot(platform::World& world);
nlohmann::ordered_json ToJson(const RoundSnapshot& snapshot);
// The round is settled (see RoundManager::IsSettled); false without a round.
bool IsRoundSettled(platform::World& world);
// "won", "lost" or "playing" (also without a round): the snapshot's result, cheaply, for
// asking every frame.
std::string RoundResult(platform::World& world);
