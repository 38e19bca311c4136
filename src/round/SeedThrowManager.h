#pragma once
// The pool of launchers: children of one parent tagged "SeedThrow".
#include <vector>

#include "platform/scene/Component.h"

class Launcher;

class SeedThrowManager : public platform::Component {
public:
    platform::GameObject* launcherParent = nullptr;
    std::vector<Launcher*> Launchers;

    void MStart();
    void FindLaunchers();
    Launcher* FindAvailableLauncher() const;
    int LaunchersInUse() const;
};
