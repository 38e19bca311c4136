#include "platform/core/WorldLocal.h"

#include <atomic>

namespace platform {

std::size_t WorldSlots::NewIndex() {
    // Handed out at static initialisation, one for each WorldLocal of the program.
    static std::atomic<std::size_t> next{0};
    return next++;
}

WorldSlots& WorldSlots::ThreadFallback() {
    thread_local WorldSlots fallback;
    return fallback;
}

void WorldSlots::Clear() {
    while (!madeOrder_.empty()) {
        const std::size_t index = madeOrder_.back();
        madeOrder_.pop_back();
        slots_[index].reset();
    }
    slots_.clear();
}

}  // namespace platform
