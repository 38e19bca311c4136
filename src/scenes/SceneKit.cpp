/*
 * Creates objects and components for the scene builders; constructing a kit empties the table of
 * components, so one scene is built with one kit.
 */
#include "scenes/SceneKit.h"

#include "platform/anim/Animator.h"

SceneKit::SceneKit(platform::World& world) : world_(world), refs_(world.Get<SceneRefs>()) { refs_.Clear(); }

platform::GameObject* SceneKit::Make(std::string name, platform::GameObject* parent, platform::Vec3 local) const {
    platform::GameObject* object = world_.Create(std::move(name), parent);
    object->transform().localPosition = local;
    return object;
}

// Uses Add, so the first animator made also becomes the table's entry.
platform::Animator* SceneKit::AddAnimator(platform::GameObject* object, const char* controller) const {
    auto* animator = Add<platform::Animator>(object);
    animator->LoadController(controller);
    return animator;
}
