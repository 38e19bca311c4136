/*
 * Keeps the animators in a list and, once per Animators phase, advances those whose awake bit is
 * set. An animator's index is both its slot in the list and its bit in the bitmap, so once entries
 * shift, Reindex has to renew the two together. An animator that leaves mid-pass only empties its
 * slot, and the slots close up when the loop is done.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>
#include <bit>

#include "platform/anim/Animator.h"

namespace platform {

AnimatorSystem::AnimatorSystem(World&) {}

AnimatorSystem::~AnimatorSystem() {
    for (Animator* animator : entries_) {
        if (animator != nullptr) animator->system_ = nullptr;
    }
}

void AnimatorSystem::Add(Animator* animator) {
    if (animator->system_ == this) return;
    animator->system_ = this;
    animator->systemIndex_ = entries_.size();
    entries_.push_back(animator);
    MarkAwake(animator->systemIndex_, !animator->resting_);
}

void AnimatorSystem::Remove(Animator* animator) {
    if (animator->system_ != this) return;
    const std::size_t index = animator->systemIndex_;
    animator->system_ = nullptr;
    if (advancing_) {
        entries_[index] = nullptr;
        MarkAwake(index, false);
        hasHoles_ = true;
    } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        Reindex(index);
    }
}

std::size_t AnimatorSystem::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Rest(std::size_t index) { MarkAwake(index, false); }

void AnimatorSystem::Wake(std::size_t index) { MarkAwake(index, true); }

void AnimatorSystem::MarkAwake(std::size_t index, bool awake) {
    const std::size_t word = index / 64;
    if (word >= awake_.size()) awake_.resize(word + 1, 0);
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    awake_[word] = awake ? awake_[word] | bit : awake_[word] & ~bit;
}

std::size_t AnimatorSystem::NextAwake(std::size_t index) const {
    std::size_t word = index / 64;
    if (word >= awake_.size()) return entries_.size();
    // Bits below `index` are masked off: for index 70 the word is 1 and the shift 6, so the search
    // starts at bit 70, not 64.
    std::uint64_t bits = awake_[word] & (~std::uint64_t{0} << (index % 64));
    while (bits == 0) {
        if (++word >= awake_.size()) return entries_.size();
        bits = awake_[word];
    }
    return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

double AnimatorSystem::PassedFor(std::size_t index) const {
    // During a pass passed_ already holds this frame's delta: with passed_ 10.5 and a delta of
    // 0.5, entries after passIndex_ get 10.0 and the rest 10.5.
    return advancing_ && index > passIndex_ ? passed_ - passDelta_ : passed_;
}

void AnimatorSystem::Reindex(std::size_t from) {
    // Rounded up, so 65 entries take 2 words. The loop below dereferences each entry, so holes
    // must be gone by now.
    awake_.assign((entries_.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i >= from) entries_[i]->systemIndex_ = i;
        if (!entries_[i]->resting_) MarkAwake(i, true);
    }
}

void AnimatorSystem::OnPhase(Phase phase, World& world) {
    if (phase != Phase::Animators) return;
    passDelta_ = world.clock().deltaTime;
    passed_ += passDelta_;
    advancing_ = true;
    // Animators enabled during the pass start with the next frame.
    const std::size_t n = entries_.size();
    // The bits are read anew at each step, so an animator woken ahead of the current one still
    // advances in this pass, while one woken behind it waits for the next.
    for (passIndex_ = NextAwake(0); passIndex_ < n; passIndex_ = NextAwake(passIndex_ + 1)) {
        if (Animator* animator = entries_[passIndex_]) animator->Advance(passDelta_);
    }
    advancing_ = false;
    if (hasHoles_) {
        entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
        Reindex(0);
        hasHoles_ = false;
    }
}

}  // namespace platform
