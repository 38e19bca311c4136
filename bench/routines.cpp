// The cost of a frame while 1,000 routines wait on seconds, and of starting and finishing routines.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"

namespace {

// The endless loop keeps the number of live routines constant: each finished wait leads straight
// into another, so the routine does not end by itself.
platform::Routine WaitLong(float seconds) {
    for (;;) co_await platform::Seconds{seconds};
}

platform::Routine OneFrame() { co_await platform::NextFrame(); }

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    platform::Engine engine;
    auto* owner = engine.world().Create("owner")->AddComponent<platform::Component>();
    // 1000 seconds per wait, so the frames timed below mostly find routines that are not yet due.
    for (int i = 0; i < state.range(0); ++i) owner->StartRoutine(WaitLong(1000.0f));
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000);

void BM_FrameWithRoutinesResumingEveryFrame(benchmark::State& state) {
    platform::Engine engine;
    auto* owner = engine.world().Create("owner")->AddComponent<platform::Component>();
    // A wait of zero seconds, so the same endless routine has nothing left to wait out when it is
    // next looked at.
    for (int i = 0; i < state.range(0); ++i) owner->StartRoutine(WaitLong(0.0f));
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameWithRoutinesResumingEveryFrame)->Arg(1000);

void BM_StartAndFinishRoutines(benchmark::State& state) {
    platform::Engine engine;
    auto* owner = engine.world().Create("owner")->AddComponent<platform::Component>();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) owner->StartRoutine(OneFrame());
        engine.Step();
    }
    // The 100 must match the inner loop's count, or the reported items per second are wrong.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_StartAndFinishRoutines);

}  // namespace
