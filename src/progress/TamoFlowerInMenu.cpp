/*
 * Moves a map flower through its cycle: held still on the horn, blossomed, dropped, thrown by
 * physics and put back. ActivateFromHorn changes only the animation and the flag, so FlyOffHorn
 * must follow to free the body.
 */
#include "progress/TamoFlowerInMenu.h"

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

void TamoFlowerInMenu::MStart() {
    Flower::MStart();
    if (rb == nullptr) rb = gameObject()->GetComponent<platform::Rigidbody>();
    if (rb != nullptr) {
        // Kinematic keeps gravity and forces from pulling the flower off the horn.
        rb->isKinematic = true;
        rb->velocity = {};
    }
    isOnHorn = true;
}

void TamoFlowerInMenu::ActivateFromHorn() {
    WakeAnimator();
    if (_Anim != nullptr) _Anim->SetTrigger("Fall");
    isOnHorn = false;
}

void TamoFlowerInMenu::FlyOffHorn(platform::GameObject* parent) {
    if (parent != nullptr) gameObject()->SetParent(parent, true);
    if (rb == nullptr) return;
    rb->isKinematic = false;
    // The depth of a random point inside the unit sphere.
    float x, y, z;
    // Points outside the sphere are drawn again: (0.9, 0.9, 0.1) gives 1.63 and is rejected. The
    // accepted z keeps the push between -0.8 and 0.8.
    do {
        x = platform::Random::Range(-1.0f, 1.0f);
        y = platform::Random::Range(-1.0f, 1.0f);
        z = platform::Random::Range(-1.0f, 1.0f);
    } while (x * x + y * y + z * z > 1.0f);
    rb->AddForce({0, 0, 0.8f * z}, platform::ForceMode::Force);
}

void TamoFlowerInMenu::Reset(platform::GameObject* parent) {
    activated = false;
    if (parent != nullptr) gameObject()->SetParent(parent, false);
    if (rb != nullptr) {
        rb->isKinematic = true;
        rb->velocity = {};
    }
    // Set after the parent change, because a local position is measured from the parent.
    transform().localPosition = defaultPosition;
    blossomShown = false;
    isOnHorn = true;
    if (_Anim != nullptr) _Anim->SetTrigger("Default");
    SleepAnimator();
}

void TamoFlowerInMenu::ShowFlower() {
    WakeAnimator();
    if (_Anim != nullptr) _Anim->SetTrigger("Activate");
    blossomShown = true;
}
