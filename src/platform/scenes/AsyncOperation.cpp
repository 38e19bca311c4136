/*
 * Keeps the callbacks of a background load until it is done and then runs each once; one added
 * after that runs at once.
 */
#include "platform/scenes/AsyncOperation.h"

namespace platform {

void AsyncOperation::OnComplete(Callback callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::MarkDone() {
    progress_ = 1;
    done_ = true;
}

void AsyncOperation::RunCallbacks() {
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace platform
