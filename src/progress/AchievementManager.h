#pragma once
// The game's side of the platform game services: reporting achievements and the flowers score,
// and opening the services' achievement and leaderboard screens. Each operation logs in first
// when the player is not logged in and goes on only if that succeeds; every failure is logged
// and dropped (the next report tries to log in again).
#include <functional>
#include <map>
#include <string>

#include "platform/scene/Component.h"
#include "progress/GameAchievements.h"

class AchievementManager : public platform::Component {
public:
    // The services' identifier of each achievement.
    std::map<GameAchievements::GameAchievement, std::string> allAchievements;
    bool instantiated = false;

    virtual std::string leaderBoardID() const = 0;
    virtual void AuthenticateUser() = 0;
    virtual void BuildAchievments() = 0;
    virtual void AuthenticateCallback() {}
    virtual void ShowTheAchievements() = 0;
    virtual void ShowTheLeaderBoard() = 0;
    virtual void SaveOnTheLeaderboard(int val) = 0;
    virtual void UnlockTheAchievement(GameAchievements::GameAchievement ach) = 0;

protected:
    // The platform's log-in state and log-in.
    virtual bool LoggedIn() const = 0;
    virtual void LogIn(std::function<void(bool)> done) = 0;
    // Runs `then` logged in, logging in first if need be (a refused log-in is logged).
    void WhenLoggedIn(std::function<void()> then);
};
