#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveAll(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Where an object is drawn: the sibling indices from its root down to it. Parents are drawn
// before their children and earlier siblings before later ones, so a later path is drawn above.
std::vector<int> DrawPath(const GameObject* object, const std::vector<GameObject*>& roots) {
    std::vector<int> path;
    const GameObject* o = object;
    for (; o->parent() != nullptr; o = o->parent()) path.push_back(o->GetSiblingIndex());
    const auto root = std::find(roots.begin(), roots.end(), o);
    path.push_back(static_cast<int>(root - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

struct Hit {
    Collider2D* collider;
    int sortingOrder;
    std::int64_t depth;  // world z in steps of 1e-4, so float noise cannot reorder equal depths
    std::vector<int> drawPath;
};

bool IsAbove(const Hit& a, const Hit& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.drawPath > b.drawPath;
}

}  // namespace

void PhysicsSystem::OnPhase(Phase phase, World& world) {
    if (phase != Phase::FixedStep) return;
    const float dt = world.clock().fixedDeltaTime;
    // Stepping a body calls no game code, so the lists cannot change underneath.
    for (Rigidbody2D* body : bodies2D_) body->Step(dt);
    for (Rigidbody* body : bodies3D_) body->Step(dt);
}

void PhysicsSystem::Add(Collider2D* collider) { AddOnce(colliders_, collider); }
void PhysicsSystem::Remove(Collider2D* collider) { RemoveAll(colliders_, collider); }
void PhysicsSystem::Add(Rigidbody2D* body) { AddOnce(bodies2D_, body); }
void PhysicsSystem::Remove(Rigidbody2D* body) { RemoveAll(bodies2D_, body); }
void PhysicsSystem::Add(Rigidbody* body) { AddOnce(bodies3D_, body); }
void PhysicsSystem::Remove(Rigidbody* body) { RemoveAll(bodies3D_, body); }

std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vec2 worldPoint) const {
    std::vector<Hit> hits;
    for (Collider2D* collider : colliders_) {
        // An object destroyed this frame stays registered until the end of the frame.
        if (!collider->isActiveAndEnabled() || !collider->OverlapPoint(worldPoint)) continue;
        const float z = collider->transform().position().z;
        hits.push_back({collider, collider->sortingOrder, static_cast<std::int64_t>(std::llround(z * 1e4)), {}});
    }
    if (hits.size() > 1) {
        const std::vector<GameObject*> roots = world_.RootObjects();
        for (Hit& hit : hits) hit.drawPath = DrawPath(hit.collider->gameObject(), roots);
        std::stable_sort(hits.begin(), hits.end(), IsAbove);
    }
    std::vector<Collider2D*> found;
    found.reserve(hits.size());
    for (const Hit& hit : hits) found.push_back(hit.collider);
    return found;
}

Collider2D* PhysicsSystem::OverlapPoint(Vec2 worldPoint) const {
    const std::vector<Collider2D*> all = OverlapPointAll(worldPoint);
    return all.empty() ? nullptr : all.front();
}

}  // namespace platform
