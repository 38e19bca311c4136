/*
 * Translates the game's own achievement numbers into the service names and works out which
 * achievements the worlds' progress has earned. The two enums order their groups differently, so a
 * value has to go through AllAchievementNames and cannot be cast from one enum to the other. Plus
 * relies on the eight members of each world group standing in a row in both enums.
 */
#include "progress/GameAchievements.h"

#include <array>

#include "progress/LevelStatManagerBase.h"

namespace GameAchievements {
namespace {

// Indexed by the value of AchievementNames, so the order must match that enum; Name throws for a
// value outside 0 to 19.
constexpr std::array<std::string_view, kAchievementCount> kServiceNames{
    "World1",           "World2",           "World3",           "World4",           "World5",
    "World6",           "World7",           "World8",           "MakeEmDance",      "OneWithNature",
    "TamoBlush",        "AllFlowersWorld1", "AllFlowersWorld2", "AllFlowersWorld3", "AllFlowersWorld4",
    "AllFlowersWorld5", "AllFlowersWorld6", "AllFlowersWorld7", "AllFlowersWorld8", "AnAwakening"};

constexpr int kWorldCount = 8;
constexpr int kFlowersPerWorld = 24;

GameAchievement Plus(GameAchievement first, int offset) {
    return static_cast<GameAchievement>(static_cast<std::int32_t>(first) + offset);
}

AchievementNames Plus(AchievementNames first, int offset) {
    return static_cast<AchievementNames>(static_cast<std::int32_t>(first) + offset);
}

}  // namespace

std::string_view Name(AchievementNames name) { return kServiceNames.at(static_cast<std::size_t>(name)); }

std::string_view Name(LeaderboardNames) { return "FlowerLeaderboard"; }

const std::map<GameAchievement, AchievementNames>& AllAchievementNames() {
    static const std::map<GameAchievement, AchievementNames> names = [] {
        std::map<GameAchievement, AchievementNames> built;
        for (int w = 0; w < kWorldCount; ++w) {
            // For w = 2, world_2 goes to World3, and three_rank_w2 (10) goes to AllFlowersWorld3
            // (13).
            built[Plus(GameAchievement::world_0, w)] = Plus(AchievementNames::World1, w);
            built[Plus(GameAchievement::three_rank_w0, w)] = Plus(AchievementNames::AllFlowersWorld1, w);
        }
        built[GameAchievement::statue_tap] = AchievementNames::MakeEmDance;
        built[GameAchievement::mushroom_tap] = AchievementNames::OneWithNature;
        built[GameAchievement::tamo_blush] = AchievementNames::TamoBlush;
        built[GameAchievement::tamo] = AchievementNames::AnAwakening;
        return built;
    }();
    return names;
}

std::vector<AchievementNames> ServiceOrder() {
    std::vector<AchievementNames> order;
    for (int i = 0; i < kAchievementCount; ++i) order.push_back(static_cast<AchievementNames>(i));
    return order;
}

// Lists everything earned so far on each call, not just what is new. The pointers must not be
// null.
std::vector<GameAchievement> EarnedByProgress(const std::vector<LevelStatManagerBase*>& worlds) {
    std::vector<GameAchievement> earned;
    for (const LevelStatManagerBase* world : worlds) {
        const int n = world->world_num;
        // Plus on a number outside 0 to 7 would land on an unrelated achievement.
        if (n < 0 || n >= kWorldCount) continue;
        if (world->AllLevelsComplete()) {
            earned.push_back(Plus(GameAchievement::world_0, n));
            // Waking her at the end of the last world is the whole game's achievement too.
            if (n == kWorldCount - 1) earned.push_back(GameAchievement::tamo);
        }
        // Tested apart from completion, so the last world can add up to three entries.
        if (world->worldStarsAchieved() >= kFlowersPerWorld) earned.push_back(Plus(GameAchievement::three_rank_w0, n));
    }
    return earned;
}

}  // namespace GameAchievements
