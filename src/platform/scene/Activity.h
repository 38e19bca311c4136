#pragma once
// The world's activity count: whatever does pending work (a capture, a slide pass, a scene load,
// a menu opening...) holds a token while it works, and "nothing is busy" is "no token is held".
// New kinds of work only take a token; nobody has to learn a new flag.
//
//   platform::ActivityToken busy = world.activity().Hold("capture");   // in a routine: held until it
//   co_await Seconds{0.5f};                                            // ends or is stopped
//
// Tokens may outlive their world (a routine frame freed after it, a component's member): the
// count lives in a shared record the tokens only point at weakly, so a late release does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ActivityToken;

class Activity {
public:
    Activity();

    // A token counted as busy until it is released, moved from or destroyed; `what` names the
    // work for BusyList.
    [[nodiscard]] ActivityToken Hold(std::string what);
    bool Busy() const { return !state_->held.empty(); }
    std::size_t Count() const { return state_->held.size(); }
    // The names of the held tokens, oldest first (for debugging a wait that does not end).
    std::vector<std::string> BusyList() const;

private:
    friend class ActivityToken;
    struct Held {
        std::uint64_t id;
        std::string what;
    };
    struct State {
        std::vector<Held> held;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<State> state_;
};

// Scoped and movable; an empty token (default-made, moved from or released) counts nothing.
class ActivityToken {
public:
    ActivityToken() = default;
    ActivityToken(ActivityToken&& other) noexcept;
    ActivityToken& operator=(ActivityToken&& other) noexcept;
    ActivityToken(const ActivityToken&) = delete;
    ActivityToken& operator=(const ActivityToken&) = delete;
    ~ActivityToken() { Release(); }

    void Release();
    bool Holds() const { return id_ != 0; }

private:
    friend class Activity;
    ActivityToken(std::weak_ptr<Activity::State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<Activity::State> state_;
    std::uint64_t id_ = 0;
};

}  // namespace platform
