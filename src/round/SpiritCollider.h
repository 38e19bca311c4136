#pragma once
// The target a captured seed's spirit flies to: the statue of its colour.
#include "platform/scene/Component.h"

class GoalCounter;
namespace platform { class Collider2D; }

class SpiritCollider : public platform::Component {
public:
    GoalCounter* _Goal = nullptr;
    platform::Collider2D* _collider2d = nullptr;
};
