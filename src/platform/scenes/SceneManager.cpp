/*
 * Holds at most one pending load and carries it out in the Loads phase. LoadScene and
 * LoadSceneAsync only fill the pending slot, once Accepts has agreed; OnPhase then has Advance
 * count the frames of a background load and Activate swap the scenes. LoadFirstScene skips the
 * slot and calls Activate itself, so both routes share the same swap.
 */
#include "platform/scenes/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr float kReadyProgress = 0.9f;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    if (name.empty() || !builder) {
        Log::Error("Scene " + Quoted(name) + " was not registered: it needs a name and a builder");
        return;
    }
    auto [it, added] = scenes_.insert_or_assign(std::move(name), std::move(builder));
    if (!added) Log::Warning("Scene " + Quoted(it->first) + " was registered again; the new builder replaces the old");
}

bool SceneManager::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool SceneManager::Accepts(std::string_view name) const {
    if (!HasScene(name)) {
        Log::Error("Scene " + Quoted(name) + " is not registered; nothing was loaded");
        return false;
    }
    if (pending_) {
        Log::Warning("Scene " + Quoted(name) + " was not loaded: the scene " + Quoted(pending_->name) +
                     " is still loading");
        return false;
    }
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Accepts(name)) return false;
    // With no operation, Advance skips the frame count and activates at the next Loads phase.
    pending_ = PendingLoad{std::string(name), nullptr, 0, 0};
    return true;
}

bool SceneManager::LoadFirstScene(std::string_view name) {
    if (!activeScene_.empty() || world_.clock().frameCount > 0) {
        const std::string why =
            activeScene_.empty() ? std::string("frames have run") : "the scene " + Quoted(activeScene_) + " is active";
        Log::Error("Scene " + Quoted(name) + " was not loaded as the first scene: " + why);
        return false;
    }
    if (!Accepts(name)) return false;
    // The pending slot stays empty here, so the first scene's builder may already ask for the next
    // load.
    Activate(PendingLoad{std::string(name), nullptr, 0, 0});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Accepts(name)) return nullptr;
    auto operation = std::make_shared<AsyncOperation>(std::string(name));
    // The frame count is copied, so a later SetLoadingFrames leaves this load as it is.
    pending_ = PendingLoad{std::string(name), operation, loadingFrames_, 0};
    return operation;
}

void SceneManager::OnPhase(Phase phase, World&) {
    if (phase == Phase::Loads && pending_) Advance();
}

void SceneManager::Advance() {
    PendingLoad& load = *pending_;
    if (load.operation) {
        // The cap keeps a held load at its full count. With 3 frames needed, successive polls
        // report about 0.3, 0.6 and 0.9.
        load.framesLoaded = std::min(load.framesLoaded + 1, load.framesNeeded);
        const bool ready = load.framesLoaded >= load.framesNeeded;
        // Zero frames needed would divide by zero, so the share is then taken as whole.
        const float share = load.framesNeeded == 0 ? 1.0f : static_cast<float>(load.framesLoaded) / load.framesNeeded;
        load.operation->SetProgress(ready ? kReadyProgress : kReadyProgress * share);
        if (!ready || !load.operation->allowSceneActivation) return;
    }
    // Off the pending slot before anything runs, so the new scene may ask for the next load.
    PendingLoad activating = std::move(load);
    // Moving out of the load leaves the optional engaged, so it needs this reset; `load` refers
    // into it and must not be used afterwards.
    pending_.reset();
    Activate(activating);
}

void SceneManager::Activate(const PendingLoad& load) {
    auto scene = scenes_.find(load.name);
    if (scene == scenes_.end()) return;
    const Builder builder = scene->second;  // a builder may re-register its own name
    // A copy, because activeScene_ is overwritten before the event reports the old name.
    const std::string oldName = activeScene_;

    world_.ClearSceneObjects();
    world_.SetSceneId(world_.sceneId() + 1);
    activeScene_ = load.name;
    builder(world_);

    if (load.operation) load.operation->MarkDone();
    activeSceneChanged.Invoke(oldName, load.name);
    sceneLoaded.Invoke(load.name);
    if (load.operation) load.operation->RunCallbacks();
}

}  // namespace platform
