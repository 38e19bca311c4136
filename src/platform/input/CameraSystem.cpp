#include "platform/input/CameraSystem.h"

#include <algorithm>

#include "platform/input/Camera.h"

namespace platform {

void CameraSystem::Add(Camera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void CameraSystem::Remove(Camera* camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera), cameras_.end());
}

Camera* CameraSystem::Main() const {
    Camera* first = nullptr;
    for (Camera* camera : cameras_) {
        // A camera destroyed this frame stays listed until the end of the frame.
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

}  // namespace platform
