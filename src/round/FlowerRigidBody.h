#pragma once
// A body a horn flower falls on when a level is lost.
#include "platform/scene/Component.h"

class Flower;
namespace platform {
class Rigidbody2D;
}

class FlowerRigidBody : public platform::Component {
public:
    bool isActive = false;
    platform::Rigidbody2D* _rigidBody = nullptr;
    Flower* _flower = nullptr;

    void MStart();
    void Reset();
    void SetFlower(Flower* flower);
    void MUpdate();
};
