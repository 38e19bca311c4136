#pragma once
// The pointer as the round reads it: pressed or not, and the collider under it through the
// scene camera.
#include "platform/core/Math.h"

namespace platform {
class Collider2D;
class Camera;
class World;
}  // namespace platform

namespace RoundPointer {

bool Pressed(platform::World& world);
// The pointer's world position on the board plane (z = 0), through the main camera.
platform::Vec3 WorldPosition(platform::World& world, float depth = 0);
// The topmost collider under the pointer, or null.
platform::Collider2D* ColliderUnder(platform::World& world);

}  // namespace RoundPointer
