// The cost of one frame of the engine: empty, and with 1,000 objects that each have an Update.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"

namespace {

struct Spinner : platform::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_EmptyFrame(benchmark::State& state) {
    platform::Engine engine;
    for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithUpdates(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.world().Create("o")->AddComponent<Spinner>();
    engine.Step();
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000);

}  // namespace
