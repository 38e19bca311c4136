#pragma once
// Runs every routine and delayed call of a world. The world calls ResumeFrame after the
// components' Update, then FireDelayedCalls, and ResumeEndOfFrame at the end of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/routine/Routine.h"

namespace platform {

class Component;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until, Routine, Ready };

struct RoutineRecord {
    std::uint64_t id = 0;
    const void* owner = nullptr;  // the component, or null for the world's own routines
    Routine::Handle handle{};
    RoutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    std::function<bool()> condition;
    std::uint64_t waitingFor = 0;
    bool waitsForOwnChild = false;  // the awaited routine was started by `co_await Child()`
    long suspendFrame = 0;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    // The clock the waits read: game time in seconds and the frame number.
    RoutineScheduler(const double* time, const long* frame) : time_(time), frame_(frame) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(const void* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t RunningCount() const { return byId_.size(); }
    double Now() const { return *time_; }

    void ResumeFrame();
    void ResumeEndOfFrame();

    // Delayed calls by name: Call fires after delay seconds (and every `repeat` seconds after that
    // when repeat > 0). A call armed after a cancel starts its delay again.
    void Call(const void* owner, std::string name, float delay, std::function<void()> action, float repeat = 0);
    void CancelCalls(const void* owner, std::string_view name);
    void CancelCalls(const void* owner);
    bool IsCalling(const void* owner, std::string_view name) const;
    void FireDelayedCalls();

    // Used by the awaiters of Routine.h.
    void BeginWait(RoutineRecord* record, WaitKind kind);
    bool StartChild(Routine::promise_type* parent, Routine::Handle child);
    void WaitFor(RoutineRecord* record, std::uint64_t target);

private:
    RoutineRecord* Launch(const void* owner, Routine::Handle handle);
    void Resume(RoutineRecord* record);
    void Finish(RoutineRecord* record, bool stopped);
    bool IsOnStack(const RoutineRecord* record) const;
    bool Due(const RoutineRecord& record) const;
    void Compact();  // finished records go at the end of a pass, never while one may be in use

    const double* time_;
    const long* frame_;
    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    std::unordered_map<std::uint64_t, RoutineRecord*> byId_;
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> waiters_;  // routine id -> waiting ids
    std::vector<RoutineRecord*> running_;
    int passDepth_ = 0;

    struct DelayedCall {
        const void* owner;
        std::string name;
        double fireTime;
        float repeat;
        std::function<void()> action;
        bool cancelled;
    };
    std::vector<DelayedCall> calls_;
};

}  // namespace platform
