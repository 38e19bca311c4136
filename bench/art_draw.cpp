// What drawing the game costs: a full 8 x 8 board (seeds, glass, bubbles, stone) with the
// statues, the girl, the displays and a trace in progress, dressed with the game's art and
// drawn at 1280 x 720 by SDL's software renderer: in a hidden window under a display (Xvfb
// will do), or off screen without one.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "art/BackgroundArt.h"
#include "art/GameSceneArt.h"
#include "board/LevelStat.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Camera.h"
#include "platform/input/PointerSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/Window.h"
#include "platform/scenes/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/GameScenes.h"
#include "scenes/RoundSnapshot.h"

namespace {

constexpr int kSide = 8;

// Every cell holds a seed; a ring of glass of all three strengths, bubbles, two stones.
std::string FullBoardLevel() {
    nlohmann::json states = nlohmann::json::array(), seeds = nlohmann::json::array();
    for (int cell = 0; cell < kSide * kSide; ++cell) {
        const int row = cell / kSide, col = cell % kSide;
        int state = 0;
        if (row == 0 && (col == 0 || col == kSide - 1))
            state = 3;
        else if ((row + col) % 5 == 0)
            state = 4 + (row + col) % 3;
        else if ((row * 3 + col) % 7 == 0)
            state = 1;
        states.push_back(state);
        seeds.push_back(state == 3 ? 0 : 1 + (row * 5 + col * 3 + row / 2) % 4);
    }
    nlohmann::json round;
    round["RoundGridVals_0"] = states;
    round["RoundGridVals_1"] = seeds;
    round["RoundGridVals_2"] = {5, 4, 6, 3, 0, 1, 2, 5, 4, 6};
    round["RoundGridVals_3"] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    return nlohmann::json{{"RowCount", kSide}, {"ColCount", kSide}, {"GridStateLevels", {round}}}.dump();
}

std::string Segments() { return nlohmann::json{{"Round1Segments", std::vector<int>(kSide * kSide, 0)}}.dump(); }

constexpr const char* kRecord =
    R"({"worldID":0,"levelID":6,"actualLvlID":7,"difficulty":1,"hasColOne":true,"hasColTwo":true,)"
    R"("hasColThree":true,"hasColFour":true,"shapesNOTToInclude":[],)"
    R"("rounds":[{"swipeCount":30,"colour1":20,"colour2":20,"colour3":20,"colour4":20}]})";

struct BoardScene {
    std::unique_ptr<platform::Engine> engine;
    platform::LogCapture quiet;

    bool Start() {
        platform::Log::SetEcho(false);
        platform::EngineOptions options;
        options.headless = true;
        options.dataDir = TAMO_DATA_DIR;
        options.seed = 7;
        engine = std::make_unique<platform::Engine>(options);
        LevelStat record;
        std::string error;
        if (!LevelStat::ReadRecord(kRecord, record, error)) return false;
        HeadlessLevelOptions start;
        start.levelText = FullBoardLevel();
        start.segmentText = Segments();
        RegisterGameScenes(engine->world());
        if (!engine->world().Get<platform::SceneManager>().LoadFirstScene("GameScene")) return false;
        engine->Step();  // the scene's objects start before the level is handed over
        if (!StartLevelHeadless(engine->world(), record, start)) return false;
        DressGameScene(engine->world());
        for (int frame = 0; frame < 1200 && !IsRoundSettled(engine->world()); ++frame) engine->Step();
        return IsRoundSettled(engine->world());
    }

    // A finger held on a seed and dragged halfway to the next: the trace line, the lit seed.
    void HoldTrace(platform::Vec2 screenSize) {
        auto& pointer = engine->world().Get<platform::PointerSystem>();
        pointer.SetScreenSize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
        engine->Step();
        const auto from = CellViewScreenPosition(engine->world(), 3, 3);
        const auto to = CellViewScreenPosition(engine->world(), 3, 4);
        if (!from || !to) return;
        pointer.Feed({*from, true, false, 0});
        engine->RunFrames(3);
        pointer.Feed({(*from + *to) * 0.5f, true, false, 0});
        engine->RunFrames(3);
    }

    ~BoardScene() {
        if (engine) engine->world().Get<platform::RenderSystem>().SetBackend(nullptr);
        engine.reset();
    }
};

void Report(benchmark::State& state, platform::RenderSystem& render) {
    state.counters["drawables"] = render.stats().drawables;
    state.counters["drawCalls"] = render.stats().drawCalls();
    state.counters["triangles"] = render.stats().triangles;
    // How many times over the screen is painted.
    const platform::Vec2 screen = render.backend().ScreenSize();
    state.counters["overdraw"] = render.stats().pixelsFilled / std::max(1.0f, screen.x * screen.y);
}

// With TAMO_FILL_BY_DRAWABLE set, one frame is drawn again drawable by drawable and the fill of
// each kind of drawable (screens painted) goes to stderr: where the overdraw comes from.
void ReportFillByDrawable(platform::RenderSystem& render) {
    if (std::getenv("TAMO_FILL_BY_DRAWABLE") == nullptr) return;
    platform::Canvas& canvas = render.canvas();
    const platform::Vec2 screen = canvas.backend().ScreenSize();
    std::map<std::string, double> fill;
    canvas.BeginFrame(render.clearColor);
    const platform::Matrix2D view = render.WorldToScreen();
    for (const platform::DrawItem& item : render.Collect()) {
        if (!(item.alpha > 0)) continue;
        const double before = canvas.stats().pixelsFilled;
        canvas.BeginDrawable(view, item.objectToWorld, item.alpha);
        item.drawable->Draw(canvas);
        canvas.Flush();
        fill[typeid(*item.drawable).name()] += canvas.stats().pixelsFilled - before;
    }
    canvas.EndFrame();
    for (const auto& [name, pixels] : fill) {
        if (pixels > 0) std::fprintf(stderr, "fill %-40s %.3f\n", name.c_str(), pixels / (screen.x * screen.y));
    }
}

// With TAMO_DRAW_SHOTS set to a folder, the last frame of each window case is kept there as a
// PNG named after the case's arguments: the same frame of the same game, to compare one build's drawing
// with another's (bench/pixel_diff.py).
void SaveShot(benchmark::State& state, platform::RenderSystem& render, platform::SdlBackend& backend) {
    const char* folder = std::getenv("TAMO_DRAW_SHOTS");
    if (folder == nullptr) return;
    render.Render();
    const std::string name =
        "window_software" + std::to_string(state.range(0)) + "_sky" + std::to_string(state.range(1));
    backend.SaveScreenshot(std::string(folder) + "/" + name + ".png");
}

// One frame's drawing in a hidden window, shown each frame, with and without the sky: through the display's own
// renderer (under Xvfb that is Mesa's software OpenGL, as the game runs there), or SDL's software one.
void BM_FullBoardFrameWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    BoardScene scene;
    if (!scene.Start()) {
        state.SkipWithError("the board did not settle");
        return;
    }
    platform::WindowOptions options;
    options.hidden = true;
    options.softwareRenderer = state.range(0) != 0;
    options.vsync = false;
    auto window = platform::Window::Open(options);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    window->Attach(scene.engine->world());
    scene.HoldTrace(window->pixelSize());
    // Without the sky: what the board and the scenery cost on their own.
    for (auto* sky : scene.engine->world().FindObjectsOfType<art::BackgroundArt>()) sky->visible = state.range(1) != 0;
    for (auto* clouds : scene.engine->world().FindObjectsOfType<art::SkyCloudsArt>())
        clouds->visible = state.range(1) != 0;
    auto& render = scene.engine->world().Get<platform::RenderSystem>();
    render.canvas().SetCountingFill(true);
    for (auto _ : state) {
        render.Render();
        SDL_RenderPresent(window->backend().renderer());
    }
    Report(state, render);
    ReportFillByDrawable(render);
    state.counters["deviceCalls"] = window->backend().deviceCalls();
    SaveShot(state, render, window->backend());
    window->Detach();
}
BENCHMARK(BM_FullBoardFrameWindow)
    ->ArgNames({"sdlSoftware", "sky"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A frame with nothing drawn, only cleared and shown: the floor the window's own costs set
// (under Xvfb the present copies every pixel to the display).
void BM_EmptyFrameWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    platform::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    auto window = platform::Window::Open(options);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    SDL_Renderer* renderer = window->backend().renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 20, 20, 26, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
}
BENCHMARK(BM_EmptyFrameWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frame off screen (no display needed), and a whole game step with it.
void BM_FullBoardFrameOffscreen(benchmark::State& state) {
    BoardScene scene;
    auto backend = platform::SdlBackend::CreateOffscreen(1280, 720);
    if (!backend || !scene.Start()) {
        state.SkipWithError("no off-screen renderer, or the board did not settle");
        return;
    }
    auto& render = scene.engine->world().Get<platform::RenderSystem>();
    render.canvas().SetCountingFill(true);
    render.SetBackend(backend.get());
    scene.HoldTrace({1280, 720});
    const bool wholeStep = state.range(0) != 0;
    for (auto _ : state) {
        if (wholeStep) {
            scene.engine->Step();
        } else {
            render.Render();
        }
        SDL_RenderFlush(backend->renderer());
    }
    Report(state, render);
}
BENCHMARK(BM_FullBoardFrameOffscreen)
    ->ArgName("wholeStep")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
