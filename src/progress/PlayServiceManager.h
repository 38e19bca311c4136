#pragma once
// The single way into the game services for the whole run: made with the game scene, it keeps
// itself across scene changes (a later copy removes itself), builds the achievement tables and
// logs in before its first frame, and answers the game's static calls.
#include "platform/core/WorldLocal.h"
#include "progress/MobileAchievements.h"

class PlayServiceManager : public MobileAchievements {
public:
    static platform::WorldLocal<PlayServiceManager*> instance;

    // Each forwards to the instance (nothing happens without one).
    static void UnlockAchievement(GameAchievements::GameAchievement ach);
    static void SaveOnLeaderBoard(int val);
    static void ShowLeaderboard();
    static void ShowAchievements();
    static void ResetAchievements() {}
    // Reports every achievement the worlds' progress has earned (the services keep each once).
    static void ReportProgress();

    std::string leaderBoardID() const override { return leaderboardName; }
    void BuildAchievments() override;
    void AuthenticateCallback() override {}
    void AuthenticateUser() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
