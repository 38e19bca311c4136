// Test programs read what the game asked of its animators, so every animator keeps its record.
#include "platform/anim/Animator.h"

namespace {
const bool kRecording = [] {
    platform::Animator::SetRecordingByDefault(true);
    return true;
}();
}  // namespace
