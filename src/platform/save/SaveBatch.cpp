#include "platform/save/SaveBatch.h"

#include <atomic>

namespace platform {
namespace {

// Numbered across threads, so a writer used from two threads never mixes their batches.
std::atomic<std::uint64_t> gLastBatch{0};

struct BatchState {
    int depth = 0;
    std::uint64_t current = 0;
};

BatchState& State() {
    thread_local BatchState state;
    return state;
}

}  // namespace

SaveBatch::SaveBatch() {
    BatchState& state = State();
    if (state.depth++ == 0) state.current = ++gLastBatch;
}

SaveBatch::~SaveBatch() {
    BatchState& state = State();
    if (--state.depth == 0) state.current = 0;
}

std::uint64_t SaveBatch::Current() { return State().current; }

}  // namespace platform
