#pragma once
// The game services kept on this machine (GameServicesRecord): the player is always logged in,
// achievements and scores are written to the record, and the two screens are the game's own
// panels, which open when the screen events fire.
#include <map>

#include "platform/core/Event.h"
#include "progress/AchievementManager.h"

class MobileAchievements : public AchievementManager {
public:
    std::map<GameAchievements::GameAchievement, GameAchievements::AchievementNames> allAchievementNames;
    std::string leaderboardName = "FlowerLeaderboard";

    // The game's achievement and leaderboard panels listen here.
    platform::Event<> achievementsScreenShown;
    platform::Event<> leaderboardScreenShown;

    void BuildAchievments() override;
    void ShowTheAchievements() override;
    void ShowTheLeaderBoard() override;
    void SaveOnTheLeaderboard(int val) override;
    void UnlockTheAchievement(GameAchievements::GameAchievement ach) override;

protected:
    bool LoggedIn() const override;
    void LogIn(std::function<void(bool)> done) override;

private:
    void ShowScreen(platform::Event<>& screen, const char* opened);
};
