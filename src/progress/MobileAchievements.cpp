/*
 * Turns achievement, score and screen requests into calls on GameServicesRecord or into screen
 * events. Unlocks and scores are wrapped in the inherited WhenLoggedIn, while both screens share
 * ShowScreen. Unlocking goes through allAchievementNames, so BuildAchievments has to run first.
 */
#include "progress/MobileAchievements.h"

#include <string>

#include "platform/core/Log.h"
#include "progress/GameServicesRecord.h"

using GameAchievements::GameAchievement;

void MobileAchievements::BuildAchievments() { allAchievementNames = GameAchievements::AllAchievementNames(); }

bool MobileAchievements::LoggedIn() const { return GameServicesRecord::IsLoggedIn(); }

void MobileAchievements::LogIn(std::function<void(bool)> done) { done(GameServicesRecord::IsLoggedIn()); }

void MobileAchievements::UnlockTheAchievement(GameAchievement ach) {
    WhenLoggedIn([this, ach] {
        // A key that is not in the map, or a map not yet built, ends in a log line with nothing
        // recorded.
        const auto it = allAchievementNames.find(ach);
        if (it == allAchievementNames.end()) {
            platform::Log::Info("Achievement Key Not Found");
            return;
        }
        const std::string name(GameAchievements::Name(it->second));
        platform::Log::Info(name);
        GameServicesRecord::UnlockAchievement(name);
    });
}

void MobileAchievements::SaveOnTheLeaderboard(int val) {
    // The services take 64-bit scores.
    WhenLoggedIn([this, val] { GameServicesRecord::SubmitScore(leaderboardName, std::int64_t{val}); });
}

void MobileAchievements::ShowTheAchievements() {
    ShowScreen(achievementsScreenShown, "AuthenticateCallback: Open Achievements True");
}

void MobileAchievements::ShowTheLeaderBoard() {
    ShowScreen(leaderboardScreenShown, "AuthenticateCallback: Open leaderboard True");
}

void MobileAchievements::ShowScreen(platform::Event<>& screen, const char* opened) {
    if (LoggedIn()) {
        screen.Invoke();
        return;
    }
    // LogIn in this class calls back before it returns. A login that answered later would need the
    // event and the text to outlive this call.
    LogIn([&screen, opened](bool success) {
        platform::Log::Info(std::string("authenticated: ") + (success ? "True" : "False"));
        if (!success) {
            platform::Log::Info("authenticated: failed: False");
            return;
        }
        platform::Log::Info(opened);
        screen.Invoke();
    });
}
