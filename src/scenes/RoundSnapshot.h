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
    std::string result = "playing";      // "playing", "won" or "lost"
    std::optional<int> cursor;           // the board cursor's cell while the player sees it
    std::string controller = "pointer";  // "pointer", "keyboard" or "gamepad"
    double time = 0;
    // The tutorial's current step (step, kind, column, cells); null outside a lesson.
    nlohmann::ordered_json tutorial;
    // The open menu or end panel, and the player's settings; null without them.
    std::optional<std::string> menu;
    std::optional<nlohmann::ordered_json> settings;
    std::string language = "en";  // the code of the language the texts are in
};

RoundSnapshot TakeRoundSnapshot(platform::World& world);
nlohmann::ordered_json ToJson(const RoundSnapshot& snapshot);
// The round is settled (see RoundManager::IsSettled); false without a round.
bool IsRoundSettled(platform::World& world);
// "won", "lost" or "playing" (also without a round): the snapshot's result, cheaply, for
// asking every frame.
std::string RoundResult(platform::World& world);
