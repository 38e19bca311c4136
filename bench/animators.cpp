// One frame of a board's worth of animated seeds: 100 animators on a small controller, with
// events calling operations and a pop triggered somewhere every frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/World.h"

// Counts heap allocations, so the figure shows whether a frame allocates. Kept out of line:
// inlined, the compiler takes the malloc/free pair for a mismatch of new and free.
namespace {
std::atomic<long> gAllocations{0};
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr const char* kSeedController = R"({
  "parameters": [
    {"name": "pop", "type": "trigger"},
    {"name": "InBubble", "type": "bool"},
    {"name": "color", "type": "int"}
  ],
  "layers": [
    {"name": "Body", "states": [
      {"name": "Idle", "length": 1.2, "loop": true,
       "events": [{"time": 0.2, "operation": "Blink"}, {"time": 0.7, "operation": "Wiggle"}],
       "transitions": [{"to": "Pop", "conditions": [{"parameter": "pop", "mode": "trigger"}]}]},
      {"name": "Pop", "length": 0.3,
       "events": [{"time": 1, "operation": "Popped"}],
       "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
      {"name": "Bubble", "length": 2, "loop": true,
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "InBubble", "mode": "false"}]}]}
    ],
    "anyState": [{"to": "Bubble", "conditions": [{"parameter": "InBubble", "mode": "true"}]}]},
    {"name": "Colour", "states": [
      {"name": "Red", "transitions": [{"to": "Blue", "conditions": [{"parameter": "color", "mode": "equals", "value": 1}]}]},
      {"name": "Blue", "transitions": [{"to": "Red", "conditions": [{"parameter": "color", "mode": "notEquals", "value": 1}]}]}
    ]}
  ]
})";

class SeedFace : public platform::Component {
public:
    SeedFace() {
        DefineOperation("Blink", [this] { ++calls; });
        DefineOperation("Wiggle", [this] { ++calls; });
        DefineOperation("Popped", [this] { ++calls; });
    }
    long calls = 0;
};

// Argument 1: with the record of parameters and states that tests read; 0: without (the game).
void HundredAnimatorsOneFrame(benchmark::State& state) {
    platform::World world;
    auto controller = platform::AnimatorController::Parse(kSeedController, "bench");
    std::vector<platform::Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        platform::GameObject* seed = world.Create("seed" + std::to_string(i));
        seed->AddComponent<SeedFace>();
        auto* animator = seed->AddComponent<platform::Animator>();
        animator->SetRecording(state.range(0) != 0);
        animator->SetController(controller);
        animator->Play("Idle", 0, static_cast<float>(i % 10) / 10.0f);  // out of step, like a real board
        animators.push_back(animator);
    }
    std::size_t next = 0;
    world.Step(1.0f / 60.0f);  // Start runs once, outside the measured frames
    const long allocationsBefore = gAllocations;
    for (auto _ : state) {
        animators[next]->SetTrigger("pop");
        animators[(next + 50) % animators.size()]->SetInteger("color", static_cast<int>(next % 2));
        next = (next + 1) % animators.size();
        world.Step(1.0f / 60.0f);
    }
    state.counters["animators"] = static_cast<double>(animators.size());
    state.counters["allocsPerFrame"] =
        static_cast<double>(gAllocations - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(HundredAnimatorsOneFrame)->ArgName("recording")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
