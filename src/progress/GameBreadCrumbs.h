#pragma once
// The trail of places the player opened the menu from, kept for the whole run (it lives on the
// game services' object, which outlives scenes).
#include <string>
#include <vector>

#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class GameBreadCrumbs : public platform::Component {
public:
    static platform::WorldLocal<GameBreadCrumbs*> crumbs;

    std::vector<std::string> breadcrumbs;

    void AddCrumb(std::string crumb) { breadcrumbs.push_back(std::move(crumb)); }
    void RemoveLastCrumb() {
        if (!breadcrumbs.empty()) breadcrumbs.pop_back();
    }

protected:
    void Awake() override;
    void OnDestroy() override;
};
