/*
 * Lends a flower a physics body to fall with. MStart parks the body, SetFlower releases it at the
 * flower's position, MUpdate has to be called regularly for the flower to follow, and Reset parks
 * it again.
 */
#include "round/FlowerRigidBody.h"

#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "round/Flower.h"

void FlowerRigidBody::MStart() {
    if (_rigidBody == nullptr) _rigidBody = gameObject()->GetComponent<platform::Rigidbody2D>();
    if (_rigidBody != nullptr) _rigidBody->isKinematic = true;
    gameObject()->SetActive(false);
}

void FlowerRigidBody::SetFlower(Flower* flower) {
    _flower = flower;
    gameObject()->SetActive(true);
    if (flower != nullptr) transform().SetPosition(flower->transform().position());
    if (_rigidBody != nullptr) {
        // The same push on a random mass spreads the flowers: 0.03 / 0.05 accelerates at 0.6, 0.03
        // / 0.2 at 0.15.
        _rigidBody->mass = platform::Random::Range(0.05f, 0.2f);
        _rigidBody->isKinematic = false;
        _rigidBody->velocity = {};
        _rigidBody->AddForce({-0.03f, 0}, platform::ForceMode2D::Force);
    }
    isActive = true;
}

void FlowerRigidBody::MUpdate() {
    if (isActive && _flower != nullptr) _flower->transform().SetPosition(transform().position());
}

void FlowerRigidBody::Reset() {
    isActive = false;
    if (_rigidBody != nullptr) {
        _rigidBody->velocity = {};
        _rigidBody->isKinematic = true;
    }
    gameObject()->SetActive(false);
}
