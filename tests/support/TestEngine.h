#pragma once
// A headless engine on the game's data for a scene test, under one seed, quiet (its world reads
// the tunables afresh).
#include <cstdint>
#include <memory>

#include "platform/Engine.h"
#include "platform/core/Log.h"

namespace test_support {

inline std::unique_ptr<platform::Engine> MakeSceneTestEngine(std::uint64_t seed) {
    platform::Log::SetEcho(false);
    platform::EngineOptions options;
    options.headless = true;
    options.dataDir = TAMO_DATA_DIR;
    options.seed = seed;
    return std::make_unique<platform::Engine>(options);
}

}  // namespace test_support
