/*
 * Counts pending work by keeping one entry in a shared state for each held token. Hold adds an
 * entry with a fresh id, and Release erases the entry with that id if the state still exists.
 */
#include "platform/scene/Activity.h"

#include <algorithm>
#include <utility>

namespace platform {

Activity::Activity() : state_(std::make_shared<State>()) {}

ActivityToken Activity::Hold(std::string what) {
    // Ids start at 1, so 0 can mark an empty token.
    const std::uint64_t id = state_->nextId++;
    state_->held.push_back({id, std::move(what)});
    return ActivityToken(state_, id);
}

std::vector<std::string> Activity::BusyList() const {
    std::vector<std::string> names;
    for (const Held& held : state_->held) names.push_back(held.what);
    return names;
}

ActivityToken::ActivityToken(ActivityToken&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

ActivityToken& ActivityToken::operator=(ActivityToken&& other) noexcept {
    // Without this test a self-move would release the token's own hold.
    if (this != &other) {
        Release();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ActivityToken::Release() {
    if (id_ == 0) return;
    if (auto state = state_.lock()) {
        auto& held = state->held;
        held.erase(std::remove_if(held.begin(), held.end(), [this](const Activity::Held& h) { return h.id == id_; }),
                   held.end());
    }
    state_.reset();
    id_ = 0;
}

}  // namespace platform
