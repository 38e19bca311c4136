#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace platform {

Affine Transform::ParentToWorld() const {
    GameObject* parent = owner_->parent();
    return parent ? parent->transform().LocalToWorld() : Affine{};
}

Affine Transform::LocalToWorld() const {
    return ParentToWorld() * Affine::TRS(localPosition, localEulerAngles, localScale);
}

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
    localEulerAngles = world - parent;
}

}  // namespace platform
