#include "platform/Engine.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Random.h"
#include "platform/input/CameraSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/ResourceSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    // The new world is current: the seed and the data folder are its own.
    if (options_.seed) Random::Seed(*options_.seed);
    if (!options_.dataDir.empty()) Resources::SetRoot(options_.dataDir);
    // Made up front, in frame order, so none of them appears half-way through a frame.
    world_.Get<PointerSystem>();
    world_.Get<InputSystem>();
    world_.Get<CameraSystem>();
    world_.Get<PhysicsSystem>();
    world_.Get<TweenSystem>();
    world_.Get<AnimatorSystem>();
    world_.Get<ResourceSystem>().SetWaitForReads(options_.headless);
    world_.Get<SceneManager>();
    // Headless runs draw nothing, so they do not even walk the scene for drawables.
    if (!options_.headless) world_.Get<RenderSystem>();
}

void Engine::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i) Step();
}

}  // namespace platform
