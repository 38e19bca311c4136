#pragma once
// The game's 20 achievements and its one leaderboard: the game's own numbering, the names the
// game services know them by, and which progress earns which.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

class LevelStatManagerBase;

namespace GameAchievements {

enum class GameAchievement : std::int32_t {
    world_0,
    world_1,
    world_2,
    world_3,
    world_4,
    world_5,
    world_6,
    world_7,
    three_rank_w0,
    three_rank_w1,
    three_rank_w2,
    three_rank_w3,
    three_rank_w4,
    three_rank_w5,
    three_rank_w6,
    three_rank_w7,
    statue_tap,
    mushroom_tap,
    tamo_blush,
    tamo,
};
inline constexpr int kAchievementCount = 20;

enum class AchievementNames : std::int32_t {
    World1,
    World2,
    World3,
    World4,
    World5,
    World6,
    World7,
    World8,
    MakeEmDance,
    OneWithNature,
    TamoBlush,
    AllFlowersWorld1,
    AllFlowersWorld2,
    AllFlowersWorld3,
    AllFlowersWorld4,
    AllFlowersWorld5,
    AllFlowersWorld6,
    AllFlowersWorld7,
    AllFlowersWorld8,
    AnAwakening,
};
enum class LeaderboardNames : std::int32_t { FlowerLeaderboard };

std::string_view Name(AchievementNames name);
std::string_view Name(LeaderboardNames name);

// The services' name of each of the game's achievements, built once.
const std::map<GameAchievement, AchievementNames>& AllAchievementNames();

// Every service name in the services' own order (World1 first, AnAwakening last).
std::vector<AchievementNames> ServiceOrder();

// What the worlds' progress has earned: a world whose eight levels are all won, a world holding
// all 24 flowers, and the whole game (the last world won) for the last world's two.
std::vector<GameAchievement> EarnedByProgress(const std::vector<LevelStatManagerBase*>& worlds);

}  // namespace GameAchievements
