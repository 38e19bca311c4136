#pragma once
// A headless engine on the game's data for a scene test, under one seed, quiet (its world reads
// the tunables afresh).
#include <cstdint>
#include <memory>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scenes/SceneManager.h"
#include "scenes/GameScenes.h"

namespace test_support {

inline std::unique_ptr<platform::Engine> MakeSceneTestEngine(std::uint64_t seed) {
    platform::Log::SetEcho(false);
    platform::EngineOptions options;
    options.headless = true;
    options.dataDir = TAMO_DATA_DIR;
    options.seed = seed;
    return std::make_unique<platform::Engine>(options);
}

// Loads "GameScene" by name as the game's first scene and runs the first frame, at which its
// objects start, as the runner does before it hands a level over; false when it could not.
inline bool LoadGameScene(platform::Engine& engine) {
    RegisterGameScenes(engine.world());
    if (!engine.world().Get<platform::SceneManager>().LoadFirstScene("GameScene")) return false;
    engine.Step();
    return true;
}

}  // namespace test_support
