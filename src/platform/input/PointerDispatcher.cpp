#include "platform/input/PointerDispatcher.h"

#include <algorithm>
#include <vector>

#include "platform/input/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

PointerDispatcher::PointerDispatcher(World& world) : world_(world) {
    destroyedListener_ = world_.objectDestroyed.Add([this](GameObject* object) { Forget(object); });
}

PointerDispatcher::~PointerDispatcher() { world_.objectDestroyed.Remove(destroyedListener_); }

void PointerDispatcher::Forget(GameObject* object) {
    for (GameObject** held : {&hit_, &hovered_, &pressed_, &releasing_, &sending_}) {
        if (*held == object) *held = nullptr;
    }
}

void PointerDispatcher::Dispatch(const Pointer& pointer) {
    FindHit(pointer);
    if (pointer.releasedThisFrame) {
        releasing_ = pressed_;
        pressed_ = nullptr;
        Send(releasing_, &Component::OnPointerUp);
        if (releasing_ != nullptr && releasing_ == hit_) Send(releasing_, &Component::OnPointerClick);
        releasing_ = nullptr;
    }
    // A finger that has lifted hovers over nothing.
    Hover(pointer.isTouch && !pointer.pressed ? nullptr : hit_);
    if (pointer.pressedThisFrame) {
        pressed_ = hit_;
        Send(pressed_, &Component::OnPointerDown);
    }
}

void PointerDispatcher::FindHit(const Pointer& pointer) {
    hit_ = nullptr;
    hitOnScreen_ = false;
    event_ = PointerEvent{};
    event_.pointerId = pointer.pointerId;
    event_.screenPosition = pointer.position;
    const bool touching = !pointer.isTouch || pointer.pressed || pointer.releasedThisFrame;
    if (!pointer.present || !touching) return;
    if (screenHitTest_) {
        hit_ = screenHitTest_(pointer.position);
        hitOnScreen_ = hit_ != nullptr;
        if (hitOnScreen_) return;
    }
    const Camera* camera = Camera::main(world_);
    if (camera == nullptr) return;
    const auto point = camera->ScreenToPlanePoint(pointer.position, 0);
    if (!point) return;
    event_.worldPosition = *point;
    const auto* physics = world_.Find<PhysicsSystem>();
    const Collider2D* collider = physics ? physics->OverlapPoint(point->xy()) : nullptr;
    if (collider != nullptr) hit_ = collider->gameObject();
}

void PointerDispatcher::Hover(GameObject* target) {
    if (target == hovered_) return;
    GameObject* left = hovered_;
    hovered_ = target;
    Send(left, &Component::OnPointerExit);
    // The exit handler may have freed the new target (hovered_ is then null) or moved on.
    if (hovered_ == target) Send(hovered_, &Component::OnPointerEnter);
}

void PointerDispatcher::Send(GameObject* target, Handler handler) {
    if (target == nullptr) return;
    sending_ = target;
    // A handler may add or destroy components: call those there at the start, while they remain.
    std::vector<Component*> receivers;
    for (const auto& c : target->components()) receivers.push_back(c.get());
    for (Component* receiver : receivers) {
        if (sending_ == nullptr) break;  // the object itself was freed
        const auto& now = target->components();
        const bool stillThere = std::any_of(now.begin(), now.end(), [&](const auto& c) { return c.get() == receiver; });
        // Destroying waits for the end of the frame, so components of an object destroyed by an
        // earlier handler still hear this event; switching one off or deactivating stops it.
        if (!stillThere || !receiver->enabled() || !target->activeInHierarchy()) continue;
        (receiver->*handler)(event_);
    }
    sending_ = nullptr;
}

}  // namespace platform
