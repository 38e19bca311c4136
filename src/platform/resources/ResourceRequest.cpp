/*
 * Takes a request from waiting to done exactly once: callbacks are queued until then and run in
 * the order registered, and later ones run at once.
 */
#include "platform/resources/ResourceRequest.h"

namespace platform {

void ResourceRequest::OnComplete(Callback callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void ResourceRequest::Complete(std::optional<std::string> text) {
    if (done_) return;
    text_ = std::move(text);
    // Done before the callbacks run, so one registered from inside them is called immediately.
    done_ = true;
    auto callbacks = std::move(callbacks_);  // a callback may register another
    callbacks_.clear();
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace platform
