#pragma once
// The target a captured seed's spirit flies to: the statue of its colour.
#include "board/SpiritTarget.h"
#include "platform/scene/Component.h"

class GoalCounter;
namespace platform {
class Collider2D;
}

class SpiritCollider : public platform::Component, public SpiritTarget {
public:
    GoalCounter* _Goal = nullptr;
    platform::Collider2D* _collider2d = nullptr;

    platform::Vec3 SpiritTargetPosition() const override;
    void SpiritArrived() override;  // the statue's counter wobbles down by one
};
