// What drawing costs: gathering and sorting the drawables of a busy scene with the null
// backend of headless runs, and a frame of a few hundred shapes in SDL's software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/input/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Window.h"

using namespace platform;

namespace {

// A board-like scene: rows of parents, each with a row of shapes on a few layers.
void BuildScene(World& world, int shapes) {
    world.Get<RenderSystem>().SetSortingLayers({"Background", "Default", "Board", "Seeds", "UI"});
    const char* layers[] = {"Background", "Default", "Board", "Seeds", "UI"};
    GameObject* eye = world.Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().localPosition = {0, 0, -10};
    eye->AddComponent<Camera>();
    const int perRow = 20;
    GameObject* row = nullptr;
    for (int i = 0; i < shapes; ++i) {
        if (i % perRow == 0) {
            row = world.Create("row");
            row->transform().localPosition = {-8, -4 + static_cast<float>(i / perRow) * 0.55f, 0};
        }
        auto* shape = world.Create("shape", row)->AddComponent<ShapeRenderer>();
        shape->shape = static_cast<ShapeKind>(i % 3);
        shape->radius = 0.25f;
        shape->size = {0.6f, 0.4f};
        shape->cornerRadius = 0.1f;
        shape->fillColor = {static_cast<float>(i % 7) / 7, static_cast<float>(i % 5) / 5, 0.5f, 1};
        shape->outlineWidth = i % 2 == 0 ? 0.03f : 0;
        shape->sortingLayer = layers[(i * 7) % 5];
        shape->orderInLayer = (i * 13) % 11;
        shape->transform().localPosition = {static_cast<float>(i % perRow) * 0.85f, 0, 0};
    }
}

void BM_CollectAndSort(benchmark::State& state) {
    World world;
    BuildScene(world, static_cast<int>(state.range(0)));
    RenderSystem& render = world.Get<RenderSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(render.Collect().data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectAndSort)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The whole draw phase of a headless frame: gather, sort and every Draw call.
void BM_NullFrame(benchmark::State& state) {
    World world;
    BuildScene(world, static_cast<int>(state.range(0)));
    RenderSystem& render = world.Get<RenderSystem>();
    for (auto _ : state) render.Render();
    state.counters["drawCalls"] = render.stats().drawCalls();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NullFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

void DrawFrames(benchmark::State& state, World& world, SDL_Renderer* renderer) {
    RenderSystem& render = world.Get<RenderSystem>();
    for (auto _ : state) {
        render.Render();
        SDL_RenderFlush(renderer);
    }
    state.counters["triangles"] = render.stats().triangles;
    state.counters["batches"] = render.stats().batches;
}

// SDL's software renderer into a picture of its own: no display needed.
void BM_SoftwareFrameOffscreen(benchmark::State& state) {
    auto backend = SdlBackend::CreateOffscreen(1280, 720);
    if (!backend) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    World world;
    BuildScene(world, static_cast<int>(state.range(0)));
    world.Get<RenderSystem>().SetBackend(backend.get());
    DrawFrames(state, world, backend->renderer());
    world.Get<RenderSystem>().SetBackend(nullptr);
}
BENCHMARK(BM_SoftwareFrameOffscreen)->Arg(300)->Unit(benchmark::kMillisecond);

// The same in a real (hidden) window, shown each frame: only with a display (Xvfb will do).
void BM_SoftwareFrameWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    WindowOptions options;
    options.hidden = true;
    options.softwareRenderer = true;
    auto window = Window::Open(options);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    World world;
    BuildScene(world, static_cast<int>(state.range(0)));
    window->Attach(world);
    RenderSystem& render = world.Get<RenderSystem>();
    for (auto _ : state) {
        render.Render();
        SDL_RenderPresent(window->backend().renderer());
    }
    state.counters["triangles"] = render.stats().triangles;
}
BENCHMARK(BM_SoftwareFrameWindow)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
