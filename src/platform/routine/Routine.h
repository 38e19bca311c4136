#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   Routine Blink(float wait) {            // parameters by value: references dangle after a wait
//       co_await Seconds(wait);             // game seconds
//       co_await NextFrame();               // one frame
//       co_await EndOfFrame();              // the end of this frame
//       co_await Until([&] { return ready; });
//       co_await Other();                   // start Other and run it to its end
//       co_await handle;                    // wait for an already running routine to end
//   }
//
// A routine belongs to a component (Component::StartRoutine) and is started at once, in the
// caller's frame, up to its first wait. Any wait begun in a frame is answered in a later frame,
// except EndOfFrame, which is answered at the end of the same frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

struct RoutineRecord;
class RoutineScheduler;

struct Seconds {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct Until {
    std::function<bool()> condition;
};

// Names one started routine; stays valid (and answers IsRunning false) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    std::uint64_t Id() const { return id_; }
    bool operator==(const RoutineHandle&) const = default;

private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        RoutineRecord* record;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        promise_type* parent;
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };
    struct HandleAwaiter {
        promise_type* parent;
        RoutineHandle target;
        bool await_ready() const noexcept { return !target.IsRunning(); }
        void await_suspend(std::coroutine_handle<>) const;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineRecord* record = nullptr;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        WaitAwaiter await_transform(Seconds wait);
        WaitAwaiter await_transform(NextFrame wait);
        WaitAwaiter await_transform(EndOfFrame wait);
        WaitAwaiter await_transform(Until wait);
        ChildAwaiter await_transform(Routine&& child) { return {this, child.Release()}; }
        HandleAwaiter await_transform(RoutineHandle target) { return {this, target}; }
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // The scheduler takes the coroutine over when the routine is started.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

}  // namespace platform
