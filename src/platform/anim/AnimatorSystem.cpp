#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace platform {

AnimatorSystem::AnimatorSystem(World&) {}

void AnimatorSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    if (advancing_) {
        *it = nullptr;
        hasHoles_ = true;
    } else {
        animators_.erase(it);
    }
}

std::size_t AnimatorSystem::count() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::OnPhase(Phase phase, World& world) {
    if (phase != Phase::Animators) return;
    const float deltaTime = world.clock().deltaTime;
    advancing_ = true;
    // Animators enabled during the pass start with the next frame.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (animators_[i] != nullptr) animators_[i]->Advance(deltaTime);
    }
    advancing_ = false;
    if (hasHoles_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        hasHoles_ = false;
    }
}

}  // namespace platform
