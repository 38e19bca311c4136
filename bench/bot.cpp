// The bot at work: one game of level 0_5 played by the bot through the pointer, as `tamo
// --headless --bot` plays it (without the world map and its saves), reported as game seconds per
// wall second; and `tamo levels bot --runs 20` over world 0, one game after another (argument 1)
// and with one worker per core (argument 0), reported as wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "BenchLevels.h"
#include "app/levels/LevelsBot.h"
#include "platform/core/Log.h"

namespace {

void BM_BotPlaysLevel0_5(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const tamo::BotLevel level{bench::LevelRecord(0, 5), {}, {}};
    std::uint64_t seed = 1;
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const tamo::BotRun run = tamo::PlayLevelWithBot(TAMO_DATA_DIR, level, seed++, 600);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!run.failure.empty()) state.SkipWithError(run.failure.c_str());
        gameSeconds += run.time;
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s_per_run"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    platform::Log::SetEcho(true);
}
BENCHMARK(BM_BotPlaysLevel0_5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: the number of workers (1: every game in this process, one after another).
void BM_LevelsBotWorld0(benchmark::State& state) {
    tamo::LevelsBotOptions options;
    options.dataDir = TAMO_DATA_DIR;
    options.level = "0";
    options.runs = 20;
    options.seed = 1;
    options.jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::ostringstream progress;
        const auto results = tamo::PlayLevels(options, progress);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_LevelsBotWorld0)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
