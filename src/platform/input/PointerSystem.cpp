#include "platform/input/PointerSystem.h"

#include <set>
#include <string>

#include "platform/core/Log.h"

namespace platform {

PointerSystem::PointerSystem(World& world) : dispatcher_(world) {}

void PointerSystem::Feed(PointerSample sample) {
    queue_.push_back(sample);
    fed.Invoke(sample);
}

void PointerSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("The screen size of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels is ignored");
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

void PointerSystem::OnPhase(Phase phase, World&) {
    if (phase != Phase::Input) return;
    const Vec2 before = pointer_.position;
    pointer_.pressedThisFrame = false;
    pointer_.releasedThisFrame = false;
    TakeSamples();
    pointer_.delta = pointer_.position - before;
    dispatcher_.Dispatch(pointer_);
    if (pointer_.pressedThisFrame) pointer_.pressStartedOnScreenUi = dispatcher_.hitIsOnScreen();
}

// Takes samples in order until one would be a second press or release of the same pointer in
// this frame, or would hand the pointer to another finger right after a press or release: those
// wait for the next frame, so no press or release is ever lost.
void PointerSystem::TakeSamples() {
    std::set<int> changed;
    while (!queue_.empty()) {
        const PointerSample sample = queue_.front();
        auto known = latest_.find(sample.pointerId);
        const bool wasDown = known != latest_.end() && known->second.down;
        const bool transition = sample.down != wasDown;
        const bool handover = pointer_.present && sample.pointerId != pointer_.pointerId && !pointer_.pressed;
        if (transition && changed.count(sample.pointerId) != 0) break;
        if (handover && changed.count(pointer_.pointerId) != 0) break;
        queue_.pop_front();
        Apply(sample, transition);
        if (transition) changed.insert(sample.pointerId);
    }
}

void PointerSystem::Apply(const PointerSample& sample, bool transition) {
    latest_[sample.pointerId] = sample;
    int touches = 0;
    for (const auto& [id, last] : latest_) touches += last.isTouch && last.down ? 1 : 0;
    pointer_.touchCount = touches;

    // A finger other than the one pressing only counts; a free pointer follows whoever moves.
    const bool follows = !pointer_.present || sample.pointerId == pointer_.pointerId || !pointer_.pressed;
    if (!follows) return;
    pointer_.present = true;
    pointer_.position = sample.position;
    pointer_.isTouch = sample.isTouch;
    pointer_.pointerId = sample.pointerId;
    if (sample.down && transition && !pointer_.pressed) {
        pointer_.pressed = true;
        pointer_.pressedThisFrame = true;
    } else if (!sample.down && pointer_.pressed) {
        pointer_.pressed = false;
        pointer_.releasedThisFrame = true;
    }
}

}  // namespace platform
