#pragma once
// The enabled cameras of a world, in the order they were enabled.
#include <vector>

#include "platform/scene/World.h"

namespace platform {

class Camera;

class CameraSystem : public System {
public:
    explicit CameraSystem(World&) {}
    void OnPhase(Phase, World&) override {}

    void Add(Camera* camera);
    void Remove(Camera* camera);
    // The one tagged "MainCamera", else the first.
    Camera* Main() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    std::vector<Camera*> cameras_;
};

}  // namespace platform
