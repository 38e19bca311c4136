#pragma once
// Tappable scenery (mushrooms) of the worlds.
#include "platform/scene/Component.h"
#include "platform/core/WorldLocal.h"

namespace platform { class Animator; }

class EnvironmentObj : public platform::Component {
public:
    platform::Animator* Animator = nullptr;
    int _randomNumRange = 0;
    static platform::WorldLocal<bool> EnvironmentObjTapped;

    void OBJClicked();
    void PlayTapSound(int id);
    void OnPointerDown(const platform::PointerEvent&) override { OBJClicked(); }
};
