#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace platform {

AnimatorSystem::AnimatorSystem(World&) {}

AnimatorSystem::~AnimatorSystem() {
    for (const Entry& entry : entries_) {
        if (entry.animator != nullptr) entry.animator->system_ = nullptr;
    }
}

void AnimatorSystem::Add(Animator* animator) {
    if (animator->system_ == this) return;
    animator->system_ = this;
    animator->systemIndex_ = entries_.size();
    entries_.push_back({animator, false});
}

void AnimatorSystem::Remove(Animator* animator) {
    if (animator->system_ != this) return;
    const std::size_t index = animator->systemIndex_;
    animator->system_ = nullptr;
    if (advancing_) {
        entries_[index] = {};
        hasHoles_ = true;
    } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        Reindex(index);
    }
}

std::size_t AnimatorSystem::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.animator != nullptr; }));
}

void AnimatorSystem::Rest(std::size_t index) { entries_[index].resting = true; }

double AnimatorSystem::PassedFor(std::size_t index) const {
    return advancing_ && index > passIndex_ ? passed_ - passDelta_ : passed_;
}

void AnimatorSystem::Reindex(std::size_t from) {
    for (std::size_t i = from; i < entries_.size(); ++i) entries_[i].animator->systemIndex_ = i;
}

void AnimatorSystem::OnPhase(Phase phase, World& world) {
    if (phase != Phase::Animators) return;
    passDelta_ = world.clock().deltaTime;
    passed_ += passDelta_;
    advancing_ = true;
    // Animators enabled during the pass start with the next frame.
    const std::size_t n = entries_.size();
    for (passIndex_ = 0; passIndex_ < n; ++passIndex_) {
        const Entry& entry = entries_[passIndex_];
        if (entry.animator != nullptr && !entry.resting) entry.animator->Advance(passDelta_);
    }
    advancing_ = false;
    if (hasHoles_) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.animator; }),
                       entries_.end());
        Reindex(0);
        hasHoles_ = false;
    }
}

}  // namespace platform
