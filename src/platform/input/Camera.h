#pragma once
// A camera: how the world maps to the screen. It looks along +z from its object's position
// (turned by the object's rotation), x to the right and y up, so the usual 2D set-up is a
// camera at z = -10 looking at the plane z = 0. Screen points are pixels with the origin at the
// bottom left; their z is the depth in front of the camera.
#include <optional>

#include "platform/core/Math.h"
#include "platform/input/Ray.h"
#include "platform/scene/Component.h"

namespace platform {

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The viewport in pixels; until set, the screen size of the world's pointer system.
    void SetScreenSize(int width, int height);
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vec2 screen) const;
    // The world point under the screen point on the plane z = planeZ (none when the camera
    // cannot see that plane there).
    std::optional<Vec3> ScreenToPlanePoint(Vec2 screen, float planeZ = 0) const;

    // The enabled camera whose object is tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    static Camera* main(World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Affine CameraToWorld() const;
    // Half the view's height and width at the given depth in front of the camera.
    Vec2 HalfExtentsAt(float depth) const;

    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform
