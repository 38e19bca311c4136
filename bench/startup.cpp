// Start-up of the game in a window: from nothing to the first drawn frame of a level (engine,
// data, window, scene, level set-up and the art's dressing), under a display (Xvfb will do).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/WindowFrontEnd.h"
#include "platform/core/Log.h"

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const auto saves = std::filesystem::temp_directory_path() / ("tamo-startup-bench-" + std::to_string(::getpid()));
    platform::LogCapture quiet;
    platform::Log::SetEcho(false);
    tamo::WindowRunOptions options;
    options.run.level = "0_4";
    options.run.frames = 1;
    options.run.seed = 1;
    options.run.saveDir = saves.string();
    options.run.dataDir = TAMO_DATA_DIR;
    for (auto _ : state) {
        if (tamo::RunWindowed(options) != 0) {
            state.SkipWithError("the game did not start");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(saves, ignored);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
