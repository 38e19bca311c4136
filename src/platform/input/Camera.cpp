/*
 * Maps points between world space and screen pixels for one camera. ScreenToWorldPoint and
 * WorldToScreenPoint run the same steps in opposite directions: pixels, a -1 to 1 range, the half
 * extents of the view at a depth, then the camera's unscaled transform. The ray and plane methods
 * build on ScreenToWorldPoint. Enabling lists the camera in the world's CameraSystem, which the
 * static lookups ask for the main one.
 */
#include "platform/input/Camera.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/CameraSystem.h"
#include "platform/input/PointerSystem.h"
#include "platform/scene/World.h"

namespace platform {

// Both sides must be positive; otherwise the size held before stays in force, and no zero from
// here can reach the divisions by width and height.
void Camera::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Camera '" + gameObject()->name() + "' ignores a screen size of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels");
        return;
    }
    width_ = width;
    height_ = height;
}

// The fallback is looked up on each call, so an unset viewport follows the pointer system's
// current screen size.
int Camera::pixelWidth() const { return width_ > 0 ? width_ : world().Get<PointerSystem>().screenWidth(); }
int Camera::pixelHeight() const { return height_ > 0 ? height_ : world().Get<PointerSystem>().screenHeight(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Affine Camera::CameraToWorld() const {
    // The camera's scale never stretches the view.
    return Affine::TRS(transform().position(), transform().eulerAngles(), {1, 1, 1});
}

Vec2 Camera::HalfExtentsAt(float depth) const {
    // With a 60 degree field and depth 10 the half height is 10 * tan(30°), about 5.77. An
    // orthographic view has the same extents at every depth.
    const float halfHeight = orthographic ? orthographicSize : depth * std::tan(fieldOfView * 0.5f * kDegToRad);
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    // On a 1920 pixel wide viewport, x = 0 gives -1, 960 gives 0 and 1920 gives 1.
    const float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
    const float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
    const Vec2 half = HalfExtentsAt(screen.z);
    return CameraToWorld().TransformPoint({ndcX * half.x, ndcY * half.y, screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 local = CameraToWorld().Inverse().TransformPoint(world);
    // A point in the camera's own plane has no perspective projection; keep the division finite.
    float depth = local.z;
    // The tiny depth keeps its sign, and only the projection uses it: the returned z is still the
    // true local depth.
    if (!orthographic && std::fabs(depth) < 1e-6f) depth = depth < 0 ? -1e-6f : 1e-6f;
    const Vec2 half = HalfExtentsAt(depth);
    const float ndcX = local.x / half.x;
    const float ndcY = local.y / half.y;
    return {(ndcX + 1) * 0.5f * static_cast<float>(pixelWidth()), (ndcY + 1) * 0.5f * static_cast<float>(pixelHeight()),
            local.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Orthographic rays all run parallel to the camera's forward axis, while perspective rays fan
    // out from its position through the near point.
    if (orthographic) return {nearPoint, CameraToWorld().TransformVector({0, 0, 1}).Normalized()};
    return {nearPoint, (nearPoint - transform().position()).Normalized()};
}

std::optional<Vec3> Camera::ScreenToPlanePoint(Vec2 screen, float planeZ) const {
    const Ray ray = ScreenPointToRay(screen);
    // The plane may lie between the camera and its near plane: measure from the camera itself.
    const Ray fromCamera{orthographic ? ray.origin - ray.direction * nearClipPlane : transform().position(),
                         ray.direction};
    return fromCamera.IntersectPlaneZ(planeZ);
}

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    return world ? main(*world) : nullptr;
}

Camera* Camera::main(World& world) {
    const auto* cameras = world.Find<CameraSystem>();
    return cameras ? cameras->Main() : nullptr;
}

void Camera::OnEnable() { world().Get<CameraSystem>().Add(this); }

// The lookup can come back null, in which case there is no list to leave.
void Camera::OnDisable() {
    if (auto* cameras = world().Find<CameraSystem>()) cameras->Remove(this);
}

}  // namespace platform
