#include "platform/Engine.h"

namespace platform {

Engine::Engine(EngineOptions options) : options_(std::move(options)) {}

void Engine::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i) Step();
}

}  // namespace platform
