/*
 * Converts points between two cameras by way of screen space, and gives static access to the main
 * camera. CameraTools::Awake publishes the camera pair that the conversions read, so a call made
 * before it returns its input. MainCamera publishes itself in the same way, and its static getters
 * return null while none is published.
 */
#include "effects/CameraTools.h"

#include "platform/input/Camera.h"
#include "platform/scene/GameObject.h"

platform::WorldLocal<platform::Camera*> CameraTools::PerspCam_2;
platform::WorldLocal<platform::Camera*> CameraTools::OrthCam_2;
platform::WorldLocal<MainCamera*> MainCamera::Instance;

void CameraTools::Awake() {
    PerspCam_2 = PerspCam;
    OrthCam_2 = OrthCam;
}

platform::Vec3 CameraTools::PerspToOrth(platform::Vec3 position) {
    platform::Camera* persp = PerspCam_2;
    platform::Camera* orth = OrthCam_2;
    if (persp == nullptr || orth == nullptr) return position;
    const platform::Vec3 screen = persp->WorldToScreenPoint(position);
    platform::Vec3 point = orth->ScreenToWorldPoint(screen);
    point.z = screen.z;
    return point;
}

platform::Vec3 CameraTools::OrthToPersp(platform::Vec3 position) {
    platform::Camera* persp = PerspCam_2;
    platform::Camera* orth = OrthCam_2;
    if (persp == nullptr || orth == nullptr) return position;
    const platform::Vec3 screen = orth->WorldToScreenPoint(position);
    return persp->WorldToScreenPoint(persp->ScreenToWorldPoint(screen));
}

void MainCamera::Awake() { Instance = this; }

void MainCamera::OnDestroy() {
    // Clears the slot only if it still holds this camera, so a newer one that has taken over stays
    // published.
    if (Instance.get() == this) Instance = nullptr;
}

platform::Transform* MainCamera::CameraTransform() { return &transform(); }

platform::Camera* MainCamera::Camera() {
    // A found camera is kept for later calls; a failed lookup is tried again on the next call.
    if (camera_ == nullptr) camera_ = gameObject()->GetComponent<platform::Camera>();
    return camera_;
}

platform::Camera* MainCamera::GetCamera() {
    MainCamera* main = Instance;
    return main != nullptr ? main->Camera() : nullptr;
}

platform::Transform* MainCamera::GetCameraTransform() {
    MainCamera* main = Instance;
    return main != nullptr ? main->CameraTransform() : nullptr;
}
