#pragma once
// Maps points between the scene's perspective camera and the interface's orthographic one, so
// something of the scene can be shown at the same place on the interface and back. The last
// CameraTools made publishes its two cameras.
#include "platform/core/Math.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

class CameraTools : public platform::Component {
public:
    platform::Camera* PerspCam = nullptr;
    platform::Camera* OrthCam = nullptr;
    static platform::WorldLocal<platform::Camera*> PerspCam_2;
    static platform::WorldLocal<platform::Camera*> OrthCam_2;

    // A scene point as a point of the interface's view; its z is its depth on the screen.
    // Without the two cameras the point comes back as it was.
    static platform::Vec3 PerspToOrth(platform::Vec3 position);
    // An interface point as a screen point of the scene's camera.
    static platform::Vec3 OrthToPersp(platform::Vec3 position);

protected:
    void Awake() override;
};

// The main camera of the scene, for those that need its transform or its view.
class MainCamera : public platform::Component {
public:
    static platform::WorldLocal<MainCamera*> Instance;

    platform::Transform* CameraTransform();
    platform::Camera* Camera();
    static platform::Camera* GetCamera();
    static platform::Transform* GetCameraTransform();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Camera* camera_ = nullptr;
};
