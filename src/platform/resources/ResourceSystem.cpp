#include "platform/resources/ResourceSystem.h"

#include <chrono>
#include <system_error>

#include "platform/resources/Resources.h"

namespace platform {
namespace {

std::future<ResourceRead> Ready(ResourceRead read) {
    std::promise<ResourceRead> promise;
    promise.set_value(std::move(read));
    return promise.get_future();
}

bool IsReady(const std::future<ResourceRead>& read) {
    return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

ResourceSystem::ResourceSystem(World&) {}

// The futures of std::async wait for their threads here: no read outlives the world.
ResourceSystem::~ResourceSystem() = default;

void ResourceSystem::Begin(const std::shared_ptr<ResourceRequest>& request) {
    Pending pending{request, {}, {}};
    auto normal = Resources::CheckedPath(request->path());  // refusals are told at once
    if (!normal) {
        pending.read = Ready({ResourceRead::Outcome::Refused, {}, {}});
    } else if (Resources::IsLoaded(*normal)) {
        pending.normalPath = *normal;
        pending.read = Ready({ResourceRead::Outcome::Cached, {}, *Resources::LoadText(*normal)});
    } else {
        pending.normalPath = *normal;
        auto candidates = Resources::TextCandidates(*normal);
        try {
            pending.read =
                std::async(std::launch::async, [candidates] { return ResourceFile::Read(candidates, true); });
        } catch (const std::system_error&) {
            // No thread to be had: read now, still completed at the frame's end.
            pending.read = Ready(ResourceFile::Read(candidates, true));
        }
    }
    pending_.push_back(std::move(pending));
}

void ResourceSystem::OnPhase(Phase phase, World&) {
    if (phase == Phase::Loads) Poll(waitForReads_);
}

void ResourceSystem::WaitAll() {
    while (!pending_.empty()) Poll(true);
}

void ResourceSystem::Poll(bool wait) {
    // Finished requests leave the list before any callback runs: a callback that starts a
    // new load adds to the list, and that load completes at a later poll.
    std::vector<Pending> finished;
    std::vector<Pending> waiting;
    for (auto& pending : pending_) {
        if (wait) pending.read.wait();
        (IsReady(pending.read) ? finished : waiting).push_back(std::move(pending));
    }
    pending_ = std::move(waiting);
    for (auto& pending : finished) Publish(pending);
}

void ResourceSystem::Publish(Pending& pending) {
    ResourceRead read = pending.read.get();
    std::optional<std::string> text;
    if (!pending.normalPath.empty()) text = Resources::AcceptText(pending.normalPath, std::move(read));
    pending.request->Complete(std::move(text));
}

}  // namespace platform
