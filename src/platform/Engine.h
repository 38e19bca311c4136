#pragma once
// The engine: a world with every system of the engine layer installed in frame order.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/World.h"

namespace platform {

struct EngineOptions {
    bool headless = true;
    std::string dataDir;                  // where text and audio resources live
    float frameTime = 1.0f / 60.0f;       // the fixed frame time of headless runs
    std::optional<std::uint64_t> seed{};  // the world's random draws replay under a seed
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    World& world() { return world_; }
    const EngineOptions& options() const { return options_; }
    void Step() { world_.Step(options_.frameTime); }
    void RunFrames(long frames);

private:
    EngineOptions options_;
    World world_;
};

}  // namespace platform
