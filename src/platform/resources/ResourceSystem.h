#pragma once
// Completes background resource reads at the frame's end (Phase::Loads), on the main thread:
// the request's text, its cache entry, its messages and its callbacks all appear there.
//
// By default each poll first waits for the reads in flight, so a request made during a frame
// is always complete at that frame's end and a headless run sees every load at the same frame
// each time. With SetWaitForReads(false) a poll publishes only the reads that have finished,
// and a slow read shows up at a later frame.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/ResourceFile.h"
#include "platform/resources/ResourceRequest.h"
#include "platform/scene/World.h"

namespace platform {

class ResourceSystem : public System {
public:
    explicit ResourceSystem(World& world);
    ~ResourceSystem() override;

    void OnPhase(Phase phase, World& world) override;

    // Starts the read of `request`'s path; Resources::LoadTextAsync calls this.
    void Begin(const std::shared_ptr<ResourceRequest>& request);

    // Waits for every read in flight and completes it now (tests; a loading screen that must
    // not go on without its data). Loads started by completion callbacks are waited for too.
    void WaitAll();

    void SetWaitForReads(bool wait) { waitForReads_ = wait; }
    bool waitForReads() const { return waitForReads_; }
    std::size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::shared_ptr<ResourceRequest> request;
        std::string normalPath;  // empty when the path was refused
        std::future<ResourceRead> read;
    };

    void Poll(bool wait);
    void Publish(Pending& pending);

    std::vector<Pending> pending_;
    bool waitForReads_ = true;
};

}  // namespace platform
