#pragma once
// Advances every enabled animator once a frame, in the animator phase, by the frame's game time.
// Animators join when enabled and leave when disabled, also in the middle of a pass (an event
// may switch another object off).
#include <cstddef>
#include <vector>

#include "platform/scene/World.h"

namespace platform {

class Animator;

class AnimatorSystem : public System {
public:
    explicit AnimatorSystem(World& world);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    std::size_t count() const;
    void OnPhase(Phase phase, World& world) override;

private:
    std::vector<Animator*> animators_;  // null where one left during a pass
    bool advancing_ = false;
    bool hasHoles_ = false;
};

}  // namespace platform
