/*
 * Renders clips from their recipes and keeps them, working on the caller's thread or on workers
 * fed from a queue. One mutex guards the entries and the queue, but it is let go while a clip is
 * synthesized, so two threads may render the same name; the first to finish sets the clip that
 * both return. Workers, Ready and WaitForAll all wait on changed_, hence notify_all throughout.
 */
#include "platform/audio/ClipLibrary.h"

#include <algorithm>

#include "platform/audio/Synthesizer.h"

namespace platform {

namespace {
// Two workers: a long piece of music in the hands of one leaves the other for short sounds.
constexpr int kWorkers = 2;
}  // namespace

ClipLibrary::ClipLibrary(nlohmann::json recipes)
    : ClipLibrary(std::make_shared<const nlohmann::json>(std::move(recipes))) {}

ClipLibrary::ClipLibrary(std::shared_ptr<const nlohmann::json> recipes) : recipes_(std::move(recipes)) {}

ClipLibrary::~ClipLibrary() {
    {
        // Set under the mutex, so a worker that has just tested its wait condition cannot miss the
        // notification and sleep through the join.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    cancel_ = true;
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

ClipRef ClipLibrary::RenderAndKeep(const std::string& name, std::unique_lock<std::mutex>& lock) {
    entries_[name].state = State::Rendering;
    lock.unlock();
    ClipRef clip = Synthesize(recipes_->at(name), name, &cancel_);
    lock.lock();
    Entry& entry = entries_[name];
    if (entry.state != State::Done) {
        entry.clip = std::move(clip);
        entry.state = State::Done;
    }
    changed_.notify_all();
    return entry.clip;
}

ClipRef ClipLibrary::Get(const std::string& name) {
    if (!Has(name)) return nullptr;
    std::unique_lock lock(mutex_);
    Entry& entry = entries_[name];
    if (entry.state == State::Done) return entry.clip;
    if (outlinesOnly_) {
        entry.clip = Outline(recipes_->at(name), name);
        entry.state = State::Done;
        return entry.clip;
    }
    // Even when the worker has it in hand, rendering here is quicker than waiting behind it.
    return RenderAndKeep(name, lock);
}

void ClipLibrary::Request(const std::string& name, bool urgent) {
    if (!Has(name)) return;
    if (outlinesOnly_) {
        // Get locks the mutex itself, so this has to happen before the lock below is taken.
        Get(name);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (entries_[name].state != State::Waiting) return;
        // The workers start with the first clip asked for in the background.
        if (workers_.empty()) {
            for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
        }
        // A name is queued once at most: an urgent repeat moves it to the front, a plain one to
        // the back.
        std::erase(queue_, name);
        if (urgent) {
            queue_.push_front(name);
        } else {
            queue_.push_back(name);
        }
    }
    changed_.notify_all();
}

ClipRef ClipLibrary::Ready(const std::string& name) {
    std::unique_lock lock(mutex_);
    const auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    if (waitForRenders_ && it->second.state == State::Waiting) return RenderAndKeep(name, lock);
    // Some thread is already rendering it, or it is done. The iterator outlives the wait because
    // inserting into a std::map leaves others valid.
    if (waitForRenders_) changed_.wait(lock, [&] { return it->second.state == State::Done; });
    return it->second.state == State::Done ? it->second.clip : nullptr;
}

void ClipLibrary::WaitForAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] {
        return queue_.empty() && std::none_of(entries_.begin(), entries_.end(),
                                              [](const auto& e) { return e.second.state == State::Rendering; });
    });
}

void ClipLibrary::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string name = queue_.front();
        queue_.pop_front();
        // Get or Ready may have rendered the clip while its name was still queued, so the state is
        // checked again.
        if (entries_[name].state == State::Waiting) RenderAndKeep(name, lock);
        // A skipped name shortens the queue without a signal from RenderAndKeep, and WaitForAll
        // may be waiting for just that.
        changed_.notify_all();
    }
}

}  // namespace platform
