/*
 * Runs coroutines over many frames from one list of records. Starting a routine runs it up to its
 * first wait; each co_await notes in the record what it waits for, and ResumeFrame or
 * ResumeEndOfFrame resumes it once that has come. A routine waiting for another is instead woken
 * by Finish, through waiters_. A finished record loses its coroutine at once but stays listed
 * until Compact, because loops and callers further up the stack may still point to it. Delayed
 * calls are a separate list with its own pass.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"

namespace platform {

bool RoutineHandle::IsRunning() const { return scheduler_ != nullptr && scheduler_->IsRunning(id_); }

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds wait) {
    // Begun at time 10 with a wait of 0.5, it is due at the first pass of a later frame where the
    // time is at least 10.5. A wait of zero still costs a frame, because Due also compares frames.
    record->wakeTime = record->scheduler->Now() + wait.seconds;
    record->scheduler->BeginWait(record, WaitKind::Seconds);
    return {record};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    record->scheduler->BeginWait(record, WaitKind::NextFrame);
    return {record};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    record->scheduler->BeginWait(record, WaitKind::EndOfFrame);
    return {record};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Until wait) {
    record->condition = std::move(wait.condition);
    record->scheduler->BeginWait(record, WaitKind::Until);
    return {record};
}

// False lets the parent carry on without suspending, which is how a child that ends at once costs
// no frame.
bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    return parent->record->scheduler->StartChild(parent, child);
}

void Routine::HandleAwaiter::await_suspend(std::coroutine_handle<>) const {
    parent->record->scheduler->WaitFor(parent->record, target.Id());
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& record : records_) {
        // Finished records have an empty handle already, so no coroutine is destroyed twice.
        if (record->handle) record->handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    RoutineRecord* record = Launch(owner, handle);
    return {this, record->id};
}

RoutineRecord* RoutineScheduler::Launch(const void* owner, Routine::Handle handle) {
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextId_++;
    record->owner = owner;
    record->handle = handle;
    record->scheduler = this;
    record->suspendFrame = *frame_;
    // The promise needs its record, and the record must be listed, before Resume: the first
    // stretch of the body may already wait, start a child or stop itself. The raw pointer stays
    // good while records_ grows, since the vector moves only the unique_ptr.
    handle.promise().record = record.get();
    RoutineRecord* raw = record.get();
    records_.push_back(std::move(record));
    byId_[raw->id] = raw;
    Resume(raw);
    return raw;
}

void RoutineScheduler::BeginWait(RoutineRecord* record, WaitKind kind) {
    record->wait = kind;
    record->suspendFrame = *frame_;
}

bool RoutineScheduler::StartChild(Routine::promise_type* parent, Routine::Handle child) {
    RoutineRecord* parentRecord = parent->record;
    // The child gets its parent's owner, so StopAll reaches both.
    RoutineRecord* childRecord = Launch(parentRecord->owner, child);
    if (parentRecord->stopRequested) return true;  // stopped by its child: never resumes again
    if (childRecord->finished) return false;       // ran to its end at once: go straight on
    WaitFor(parentRecord, childRecord->id);
    // Set after WaitFor, which clears it. Finish uses it to tell a child, which stops with its
    // parent, from a routine merely waited for by handle, which runs on.
    parentRecord->waitsForOwnChild = true;
    return true;
}

void RoutineScheduler::WaitFor(RoutineRecord* record, std::uint64_t target) {
    record->waitingFor = target;
    record->waitsForOwnChild = false;
    // Ids rather than pointers: a waiter that has ended by then is simply not found in byId_.
    waiters_[target].push_back(record->id);
    BeginWait(record, WaitKind::Routine);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->finished && !it->second->stopRequested;
}

// A coroutine in the middle of resume() must not be destroyed. Several can be there at once, as
// when a parent starts a child, so the whole stack is searched.
bool RoutineScheduler::IsOnStack(const RoutineRecord* record) const {
    return std::find(running_.begin(), running_.end(), record) != running_.end();
}

void RoutineScheduler::Resume(RoutineRecord* record) {
    // Cleared first, so that any wait found after resume() was begun by this run.
    record->wait = WaitKind::None;
    record->condition = nullptr;
    running_.push_back(record);
    record->handle.resume();
    running_.pop_back();
    if (record->handle.done()) {
        if (auto failure = record->handle.promise().failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                Log::Error(std::string("routine failed: ") + e.what());
            } catch (...) {
                Log::Error("routine failed");
            }
        }
        Finish(record, false);
    } else if (record->stopRequested) {
        // The stop came while the routine was on the stack; now that it is suspended it can be
        // destroyed.
        Finish(record, true);
    }
}

void RoutineScheduler::Finish(RoutineRecord* record, bool stopped) {
    if (record->finished) return;
    // Set before destroy(), which runs the destructors of the coroutine's locals: should one of
    // them stop this routine again, Finish returns at once.
    record->finished = true;
    record->handle.destroy();
    record->handle = {};
    byId_.erase(record->id);
    // A routine run as a step of a stopped one stops with it.
    if (stopped && record->wait == WaitKind::Routine && record->waitsForOwnChild) Stop({this, record->waitingFor});
    // Whoever waited for this routine goes on: at once when it ended by itself, at the next
    // pass when it was stopped (a stop may come from the middle of anybody's Update).
    auto node = waiters_.extract(record->id);
    if (node.empty()) return;
    for (std::uint64_t waiterId : node.mapped()) {
        auto it = byId_.find(waiterId);
        if (it == byId_.end()) continue;
        RoutineRecord* waiter = it->second;
        // Resuming an earlier waiter can change the later ones, so each is checked again just
        // before its turn.
        if (waiter->wait != WaitKind::Routine || waiter->waitingFor != record->id) continue;
        if (stopped || waiter->stopRequested) {
            waiter->wait = WaitKind::Ready;
        } else {
            Resume(waiter);
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.Id());
    if (it == byId_.end()) return;
    RoutineRecord* record = it->second;
    record->stopRequested = true;
    if (!IsOnStack(record)) Finish(record, true);  // a running routine stops at its next wait
}

void RoutineScheduler::StopAll(const void* owner) {
    std::vector<RoutineRecord*> victims;
    for (auto& record : records_) {
        if (!record->finished && record->owner == owner) victims.push_back(record.get());
    }
    // All are marked before the first is finished, so none of them counts as running meanwhile.
    // Finishing one may also finish its child, which can be a later victim, hence the second check
    // of `finished`.
    for (RoutineRecord* record : victims) record->stopRequested = true;
    for (RoutineRecord* record : victims) {
        if (!record->finished && !IsOnStack(record)) Finish(record, true);
    }
}

bool RoutineScheduler::Due(const RoutineRecord& record) const {
    if (record.finished || record.stopRequested) return false;
    if (record.wait == WaitKind::Ready) return true;
    // A wait begun in frame 7 is not looked at before frame 8. Ready is tested above this, so it
    // is free of that rule.
    if (record.suspendFrame >= *frame_) return false;
    switch (record.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return *time_ >= record.wakeTime;
        case WaitKind::Until: return record.condition && record.condition();
        // EndOfFrame has its own pass, and Routine is answered by Finish.
        default: return false;
    }
}

void RoutineScheduler::ResumeFrame() {
    ++passDepth_;
    // Routines started during the pass are appended and, having begun their wait this frame,
    // are not due; the index loop therefore sees every routine at most once.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord* record = records_[i].get();
        if (Due(*record)) Resume(record);
    }
    --passDepth_;
    // Compacting inside a nested pass would shift the indices of the outer loop, and with a
    // routine on the stack it could free a record still in use.
    if (passDepth_ == 0 && running_.empty()) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++passDepth_;
    // This loop has no frame check, so the count is fixed first: a routine started during the pass
    // that waits for EndOfFrame is left to the next one.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord* record = records_[i].get();
        if (!record->finished && !record->stopRequested && record->wait == WaitKind::EndOfFrame) Resume(record);
    }
    --passDepth_;
    if (passDepth_ == 0 && running_.empty()) Compact();
}

void RoutineScheduler::Compact() {
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](const auto& r) { return r->finished; }),
                   records_.end());
}

void RoutineScheduler::Call(const void* owner, std::string name, float delay, std::function<void()> action,
                            float repeat) {
    calls_.push_back({owner, std::move(name), *time_ + delay, repeat, std::move(action), false});
}

void RoutineScheduler::CancelCalls(const void* owner, std::string_view name) {
    for (auto& call : calls_) {
        // Only marked, because an action may cancel calls while FireDelayedCalls is walking the
        // list; that pass removes them at its end.
        if (call.owner == owner && call.name == name) call.cancelled = true;
    }
}

void RoutineScheduler::CancelCalls(const void* owner) {
    for (auto& call : calls_) {
        if (call.owner == owner) call.cancelled = true;
    }
}

bool RoutineScheduler::IsCalling(const void* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const DelayedCall& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

void RoutineScheduler::FireDelayedCalls() {
    const std::size_t count = calls_.size();  // calls armed while firing wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || *time_ < calls_[i].fireTime) continue;
        // A copy, since the action may arm another call, and the growing vector would move the
        // function while it runs.
        std::function<void()> action = calls_[i].action;
        if (calls_[i].repeat > 0) {
            // Counted from the planned time, not from now, so the rhythm does not drift. A call
            // due at 2.0 with repeat 0.5, first seen at 3.2, fires once and is next due at 2.5, so
            // it catches up by one call a frame.
            calls_[i].fireTime += calls_[i].repeat;
        } else {
            // Before the action runs, so IsCalling no longer counts this call and the action may
            // arm the same name anew.
            calls_[i].cancelled = true;
        }
        action();
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return c.cancelled; }),
                 calls_.end());
}

}  // namespace platform
