#pragma once
// The clips of a set of recipes, rendered once each and kept. A clip can be asked for now (it is
// rendered on the caller's thread if no one has it yet) or later (worker threads render it in
// the background and the caller looks again on a later frame), so long pieces never hold up a
// frame and short effects never wait behind them.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"

namespace platform {

class ClipLibrary {
public:
    explicit ClipLibrary(nlohmann::json recipes);
    explicit ClipLibrary(std::shared_ptr<const nlohmann::json> recipes);
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    bool Has(const std::string& name) const { return recipes_->contains(name); }
    // The clip now; null for a name without a recipe.
    ClipRef Get(const std::string& name);
    // Starts rendering in the background (first in line when `urgent`); Ready answers it once done.
    void Request(const std::string& name, bool urgent = false);
    ClipRef Ready(const std::string& name);
    // From now on Ready waits for what was asked for (rendering it here if no worker has begun):
    // a run that mixes at game time then hears every clip when the game asked for it.
    void SetWaitForRenders(bool wait) { waitForRenders_ = wait; }
    // Where nobody will hear them, clips are outlines (their length only): made at once, never
    // rendered, so a game without a listener spends nothing on sound it does not make.
    void SetOutlinesOnly(bool outlines) { outlinesOnly_ = outlines; }
    // Waits until everything asked for is rendered (tools and benchmarks).
    void WaitForAll();

private:
    enum class State { Waiting, Rendering, Done };
    struct Entry {
        State state = State::Waiting;
        ClipRef clip;
    };
    void Work();
    // Renders `name` outside the lock and keeps the first result made.
    ClipRef RenderAndKeep(const std::string& name, std::unique_lock<std::mutex>& lock);

    const std::shared_ptr<const nlohmann::json> recipes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Entry> entries_;
    std::deque<std::string> queue_;
    bool stopping_ = false;
    bool waitForRenders_ = false;
    bool outlinesOnly_ = false;
    std::atomic<bool> cancel_{false};  // tells a render in progress to give up
    std::vector<std::thread> workers_;
};

}  // namespace platform
