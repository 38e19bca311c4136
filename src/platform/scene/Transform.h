#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

// Local position, rotation (Euler degrees) and scale relative to the parent object.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};

    GameObject* gameObject() const { return owner_; }

    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }

    Vec3 position() const { return LocalToWorld().Translation(); }
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    // The sum of the Euler angles up the chain: exact for rotations about z alone, which is all
    // the board and the interface use.
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);

    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().TransformPoint(world); }

private:
    Affine ParentToWorld() const;
    GameObject* owner_;

    // The last world matrix and what it was made from. The local values are public fields any
    // code may write, so the cache is checked against them (and against the parent's matrix,
    // by its stamp) rather than told of changes; a check is far cheaper than a rebuild.
    struct WorldCache {
        bool valid = false;
        Vec3 position{}, euler{}, scale{};
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        Affine local;
        Affine world;
        std::uint64_t stamp = 0;  // new each time `world` is rebuilt
    };
    mutable WorldCache cache_;
};

}  // namespace platform
