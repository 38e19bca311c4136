/*
 * A flower that rests kinematic until it is launched, then returns by Reset.
 */
#pragma once
// A flower on the world-map girl's horns.
#include "platform/core/Math.h"
#include "round/Flower.h"

namespace platform {
class Rigidbody;
}

class TamoFlowerInMenu : public Flower {
public:
    platform::Rigidbody* rb = nullptr;
    // Set by TamoFlower::BlossomFlower, cleared by Reset.
    bool activated = false;

    void MStart() override;
    void ActivateFromHorn();
    void FlyOffHorn(platform::GameObject* parent);
    void Reset(platform::GameObject* parent);
    void ShowFlower();
};
