/*
 * Runs an action at once when logged in, otherwise from the log-in's callback; a failed log-in is
 * logged and the action dropped.
 */
#include "progress/AchievementManager.h"

#include "platform/core/Log.h"

void AchievementManager::WhenLoggedIn(std::function<void()> then) {
    if (LoggedIn()) {
        then();
        return;
    }
    LogIn([then = std::move(then)](bool success) {
        if (!success) {
            platform::Log::Info("authenticated: failed: False");
            return;
        }
        then();
    });
}
