/*
 * Reads the pointer for the round: whether it presses the board, where it points in the world and
 * which collider lies there. ColliderUnder takes WorldPosition at the default depth and queries 2D
 * physics with its x and y.
 */
#include "round/RoundPointer.h"

#include "platform/input/Camera.h"
#include "platform/input/PointerSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace RoundPointer {

// A press that began on a screen panel or button is the interface's, never the board's.
bool Pressed(platform::World& world) {
    const platform::Pointer& pointer = world.Get<platform::PointerSystem>().pointer();
    return pointer.pressed && !pointer.pressStartedOnScreenUi;
}

platform::Vec3 WorldPosition(platform::World& world, float depth) {
    const platform::Pointer& pointer = world.Get<platform::PointerSystem>().pointer();
    platform::Camera* camera = platform::Camera::main(world);
    // Without a main camera the screen coordinates pass through unchanged; with one, the plain
    // conversion serves only when the plane gives no point.
    if (camera == nullptr) return {pointer.position.x, pointer.position.y, depth};
    if (auto point = camera->ScreenToPlanePoint(pointer.position, depth)) return *point;
    return camera->ScreenToWorldPoint({pointer.position.x, pointer.position.y, depth});
}

platform::Collider2D* ColliderUnder(platform::World& world) {
    const platform::Vec3 point = WorldPosition(world);
    return platform::Physics2D::OverlapPoint(world, point.xy());
}

}  // namespace RoundPointer
