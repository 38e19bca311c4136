/*
 * Keeps one achievement service object and routes the static calls to it. Awake claims the
 * instance slot and builds the tables, Start logs in, and OnDestroy gives the slot back.
 * ReportProgress uses the same static UnlockAchievement as a single unlock, so without an instance
 * it unlocks nothing.
 */
#include "progress/PlayServiceManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/LevelStatManagerBase.h"

platform::WorldLocal<PlayServiceManager*> PlayServiceManager::instance;

void PlayServiceManager::Awake() {
    if (instance != nullptr && instance != this) {
        // A second copy leaves before it can take the slot or build tables of its own.
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    // The tables are ready before anything can report to them, even within this frame.
    BuildAchievments();
}

void PlayServiceManager::OnDestroy() {
    // The check keeps the end of a duplicate from clearing the slot that the surviving object
    // holds.
    if (instance == this) instance = nullptr;
}

void PlayServiceManager::Start() {
    // Once the flag is set, a further Start does not log in again.
    if (instantiated) return;
    instantiated = true;
    AuthenticateUser();
}

void PlayServiceManager::BuildAchievments() {
    // The base call fills allAchievementNames, which the loop below reads, so it has to come
    // first.
    MobileAchievements::BuildAchievments();
    // The local services know each achievement by its own name.
    for (const auto& [ach, name] : allAchievementNames)
        allAchievements[ach] = std::string(GameAchievements::Name(name));
}

void PlayServiceManager::AuthenticateUser() {
    LogIn([](bool success) {
        platform::Log::Info(std::string("authenticated: ") + (success ? "True" : "False"));
        if (success) platform::Log::Info("AuthenticateCallback: True");
    });
}

void PlayServiceManager::UnlockAchievement(GameAchievements::GameAchievement ach) {
    if (instance != nullptr) instance->UnlockTheAchievement(ach);
}

void PlayServiceManager::SaveOnLeaderBoard(int val) {
    if (instance != nullptr) instance->SaveOnTheLeaderboard(val);
}

void PlayServiceManager::ShowLeaderboard() {
    if (instance != nullptr) instance->ShowTheLeaderBoard();
}

void PlayServiceManager::ShowAchievements() {
    if (instance != nullptr) instance->ShowTheAchievements();
}

void PlayServiceManager::ReportProgress() {
    for (GameAchievements::GameAchievement ach : GameAchievements::EarnedByProgress(LevelStatManagerBase::Worlds())) {
        UnlockAchievement(ach);
    }
}
