/*
 * Turns local position, rotation and scale into world values and back by walking up the parents.
 * LocalToWorld rebuilds its matrix only when the local values, the parent or the parent's stamp
 * differ from the cached ones. Scale and Euler angles skip the matrix and are combined directly up
 * the chain.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace platform {

Affine Transform::ParentToWorld() const {
    GameObject* parent = owner_->parent();
    return parent ? parent->transform().LocalToWorld() : Affine{};
}

namespace {
std::uint64_t NextStamp() {
    thread_local std::uint64_t last = 0;  // a world's transforms are all on one thread
    return ++last;
}
}  // namespace

Affine Transform::LocalToWorld() const {
    GameObject* parentObject = owner_->parent();
    const Transform* parent = parentObject ? &parentObject->transform() : nullptr;
    const Affine parentWorld = parent ? parent->LocalToWorld() : Affine{};
    // Read after the parent's LocalToWorld, which may have given it a new stamp. Stamps start at
    // 1, so 0 can stand for no parent.
    const std::uint64_t parentStamp = parent ? parent->cache_.stamp : 0;
    WorldCache& c = cache_;
    const bool localSame =
        c.valid && c.position == localPosition && c.euler == localEulerAngles && c.scale == localScale;
    if (localSame && c.parent == parent && c.parentStamp == parentStamp) return c.world;
    if (!localSame) {
        c.local = Affine::TRS(localPosition, localEulerAngles, localScale);
        c.position = localPosition;
        c.euler = localEulerAngles;
        c.scale = localScale;
    }
    c.parent = parent;
    c.parentStamp = parentStamp;
    c.world = parentWorld * c.local;
    // The new stamp makes each child rebuild on its next query.
    c.stamp = NextStamp();
    c.valid = true;
    return c.world;
}

// Under an unrotated, unscaled parent at x = 5, a world x of 7 is stored as 2.
void Transform::SetPosition(Vec3 world) { localPosition = ParentToWorld().Inverse().TransformPoint(world); }

Vec3 Transform::lossyScale() const {
    const Vec3 parent = owner_->parent() ? owner_->parent()->transform().lossyScale() : Vec3{1, 1, 1};
    return Vec3::Scale(parent, localScale);
}

Vec3 Transform::eulerAngles() const {
    const Vec3 parent = owner_->parent() ? owner_->parent()->transform().eulerAngles() : Vec3{};
    return parent + localEulerAngles;
}

void Transform::SetEulerAngles(Vec3 world) {
    const Vec3 parent = owner_->parent() ? owner_->parent()->transform().eulerAngles() : Vec3{};
    // With the parents' angles adding up to 30, a world angle of 45 is stored as 15.
    localEulerAngles = world - parent;
}

}  // namespace platform
