/*
 * Gathers the launchers under one parent and hands out the first idle one, judged by its isActive
 * flag.
 */
#include "round/SeedThrowManager.h"

#include "platform/scene/GameObject.h"
#include "round/Launcher.h"

void SeedThrowManager::MStart() { FindLaunchers(); }

void SeedThrowManager::FindLaunchers() {
    // Clearing first lets the search run again without listing a launcher twice.
    Launchers.clear();
    if (launcherParent == nullptr) return;
    for (platform::GameObject* child : launcherParent->children()) {
        if (!child->CompareTag("SeedThrow")) continue;
        if (auto* launcher = child->GetComponent<Launcher>()) {
            Launchers.push_back(launcher);
            launcher->MStart();
        }
    }
}

// Null when all are busy or none was found. Nothing is reserved here: the same launcher comes back
// until its isActive is set.
Launcher* SeedThrowManager::FindAvailableLauncher() const {
    for (Launcher* launcher : Launchers) {
        if (launcher != nullptr && !launcher->isActive) return launcher;
    }
    return nullptr;
}

int SeedThrowManager::LaunchersInUse() const {
    int n = 0;
    for (Launcher* launcher : Launchers) n += launcher != nullptr && launcher->isActive ? 1 : 0;
    return n;
}
