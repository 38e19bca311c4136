#pragma once
// The base of the 2D shapes the pointer can hit. The shape follows its object's transform:
// world position, lossy scale and (for boxes) the rotation about z.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Collider2D : public Component {
public:
    Vec2 offset{};           // centre in the object's local units
    bool isTrigger = false;  // kept for the game's own use: point queries hit triggers too
    int sortingOrder = 0;    // point queries prefer higher orders

    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    Vec2 WorldCenter() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
