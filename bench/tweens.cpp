// One frame of the tween system with many tweens running at once: every seed, view and
// interface element of a busy board can be tweening together.
#include <benchmark/benchmark.h>

#include <iterator>

#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

constexpr float kFrame = 1 / 60.f;
constexpr float kForever = 1e6f;  // long enough that no tween ends while measured

const Ease kEases[] = {Ease::Linear,  Ease::OutQuad,   Ease::InOutCubic, Ease::OutSine,  Ease::OutExpo,
                       Ease::OutCirc, Ease::InOutBack, Ease::OutElastic, Ease::OutBounce};

// Positions, local moves, scales, rotations and plain values in equal shares, on objects that
// sit under a parent as the board's seeds do.
void StartMixedTweens(World& world, int count, float& sink) {
    GameObject* board = world.Create("board");
    board->transform().localPosition = {2, 1, 0};
    for (int i = 0; i < count; ++i) {
        GameObject* o = world.Create("seed", board);
        const Ease ease = kEases[i % std::size(kEases)];
        const float f = static_cast<float>(i);
        switch (i % 5) {
            case 0: Tween::Move(o, {f, -f, 0}, kForever).SetEase(ease); break;
            case 1: Tween::MoveLocal(o, {-f, f, 0}, kForever).SetEase(ease); break;
            case 2: Tween::Scale(o, {2, 2, 1}, kForever).SetEase(ease); break;
            case 3: Tween::Rotate(o, {0, 0, 360}, kForever).SetEase(ease); break;
            default: Tween::Value(o, 0, 1, kForever, [&sink](float v) { sink += v; }).SetEase(ease); break;
        }
    }
}

void BM_FrameWithRunningTweens(benchmark::State& state) {
    World world;
    float sink = 0;
    StartMixedTweens(world, static_cast<int>(state.range(0)), sink);
    world.Step(kFrame);  // every tween has started and taken its start value
    for (auto _ : state) world.Step(kFrame);
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = static_cast<double>(world.Get<TweenSystem>().RunningCount());
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The game cancels a view's tween and starts the next one all the time.
void BM_CancelAndRestart(benchmark::State& state) {
    World world;
    float sink = 0;
    StartMixedTweens(world, 1000, sink);
    GameObject* view = world.Create("view");
    int id = 0;
    for (auto _ : state) {
        Tween::Cancel(id);
        id = Tween::Scale(view, {1.1f, 1.1f, 1}, 0.5f).SetEase(Ease::OutElastic).Id();
    }
    benchmark::DoNotOptimize(id);
}
BENCHMARK(BM_CancelAndRestart);

}  // namespace
