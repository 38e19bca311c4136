/*
 * Turns a pointer press on the object into OBJClicked; the drawn sound number stays with the
 * instance, the achievement flag is shared between instances.
 */
#pragma once
// Tappable scenery (mushrooms) of the worlds.
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class EnvironmentObj : public platform::Component {
public:
    platform::Animator* Animator = nullptr;
    int _randomNumRange = 0;
    static platform::WorldLocal<bool> EnvironmentObjTapped;

    void OBJClicked();
    void PlayTapSound(int id);
    void OnPointerDown(const platform::PointerEvent&) override { OBJClicked(); }
};
