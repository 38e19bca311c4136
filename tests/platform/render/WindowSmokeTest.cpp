/*
 * Opens real but hidden SDL windows and follows them end to end: drawing into a screenshot, input
 * from SDL's queue to the pointer, quitting, and stepping a world before the renderer is ready.
 * Each test opens its own window and ties a world to it through RunLoop() or Attach().
 * PumpEvents() then takes in events, World::Step() lets the systems act on them, and Present()
 * shows the frame. Without a DISPLAY variable the tests are skipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "PngDecode.h"
#include "platform/input/Camera.h"
#include "platform/input/PointerSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Window.h"

using namespace platform;

namespace {

// Hidden, so a test run puts no windows in front of the person at the desk.
WindowOptions Hidden(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    return options;
}

// Moves the eye back along z, so that it looks at the shapes lying at z = 0.
void LookThroughACamera(World& world) {
    auto* eye = world.Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().localPosition = {0, 0, -10};
    eye->AddComponent<Camera>();
}

// A real window, so only where there is a display (a virtual one under Xvfb will do).
TEST(WindowSmokeTest, DrawsShapesThatTheScreenshotShows) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    WindowOptions options = Hidden(320, 200);
    options.title = "Tamo";
    options.softwareRenderer = true;
    auto window = Window::Open(options);
    ASSERT_NE(window, nullptr);

    World world;
    LookThroughACamera(world);
    const Color colors[3] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.3f, 0.8f, 0.4f, 1}};
    // The centres are 3 units apart, at x = -3, 0 and 3, and the shapes are 2 wide, so background
    // shows between them.
    for (int i = 0; i < 3; ++i) {
        auto* shape = world.Create("shape")->AddComponent<ShapeRenderer>();
        shape->shape = i == 1 ? ShapeKind::RoundedRect : ShapeKind::Circle;
        shape->size = {2, 1.5f};
        shape->cornerRadius = 0.3f;
        shape->fillColor = colors[i];
        shape->transform().localPosition = {static_cast<float>(i - 1) * 3, 0, 0};
    }
    world.Create("title")->AddComponent<TextRenderer>()->text = "Tamo";

    int frames = 0;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tamo_window_" + std::to_string(getpid()) + ".png")).string();
    // Asked for before the loop starts, so the picture is taken during one of its frames.
    window->RequestScreenshot(path);
    // The loop goes on while the callback returns true: for `frames` at 0, 1 and 2, then it stops.
    window->RunLoop(world, [&] { return frames++ < 3; });

    // The window told the pointer (and so every camera) its size in pixels.
    EXPECT_EQ(world.Get<PointerSystem>().screenWidth(), static_cast<int>(window->pixelSize().x));
    // Three shapes and the title.
    EXPECT_EQ(world.Get<RenderSystem>().stats().drawables, 4);

    std::string error;
    const auto decoded = png_test::Decode(png_test::ReadFile(path), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->image.width, static_cast<int>(window->pixelSize().x));
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i < decoded->image.rgba.size(); i += 4) {
        const auto* p = &decoded->image.rgba[i];
        // Packs red, green and blue into one number so that the set counts distinct colours; alpha
        // is left out.
        seen.insert((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
    }
    // The background, three fills and their soft edges: far from a blank frame.
    EXPECT_GT(seen.size(), 10u);
    std::filesystem::remove(path);
}

// Fills only the key and the modifiers of an otherwise zeroed event.
SDL_Event Key(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

TEST(WindowSmokeTest, EventsReachThePointerAndCtrlQQuits) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    WindowOptions options = Hidden(200, 100);
    options.softwareRenderer = true;
    auto window = Window::Open(options);
    ASSERT_NE(window, nullptr);
    World world;
    // The world must be attached before events are pumped; otherwise the press would have no
    // pointer system to go to.
    window->Attach(world);
    int heard = 0;
    window->events.Add([&](const SDL_Event&) { ++heard; });

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    SDL_PushEvent(&press);
    EXPECT_TRUE(window->PumpEvents());
    // Pumping only hands the press over; the step turns it into this frame's pointer state.
    world.Step(1.0f / 60);
    const Pointer& pointer = world.Get<PointerSystem>().pointer();
    EXPECT_TRUE(pointer.pressedThisFrame);
    const Vec2 pixels = window->pixelSize();
    // The press is in window units from the top left, the pointer in pixels from the bottom left.
    // With one pixel per unit, (10, 20) becomes (10, 100 - 20) = (10, 80).
    EXPECT_NEAR(pointer.position.x, 10 * pixels.x / 200, 1e-3f);
    EXPECT_NEAR(pointer.position.y, pixels.y - 20 * pixels.y / 100, 1e-3f);
    // At least one, not exactly one, because SDL may queue events of its own for a new window.
    EXPECT_GE(heard, 1);

    // Q alone is a key like any other; with Ctrl it closes the game.
    SDL_Event q = Key(SDLK_q, KMOD_NONE);
    SDL_PushEvent(&q);
    EXPECT_TRUE(window->PumpEvents());
    // SDL_PushEvent copies the event into the queue, so the same variable can be used again.
    q = Key(SDLK_q, KMOD_LCTRL);
    SDL_PushEvent(&q);
    // PumpEvents() answers whether the game should go on, and quitRequested() keeps that answer
    // for later.
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->quitRequested());
    int frames = 0;
    // The limit of 100 ends the test with a failure, not a hang, should the loop ignore the quit
    // request.
    window->RunLoop(world, [&] { return ++frames < 100; });
    EXPECT_EQ(frames, 0);  // a closing window runs no frame
}

// The renderer is made while the game loads: the world is stepped unseen meanwhile, an event
// that came in waits for the window, and the first frame drawn is drawn on it.
TEST(WindowSmokeTest, AWorldLoadsWhileTheRendererIsMade) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    WindowOptions options = Hidden(200, 100);
    options.vsync = false;
    auto window = Window::OpenWhileLoading(options);
    ASSERT_NE(window, nullptr);
    World world;
    LookThroughACamera(world);
    auto* disc = world.Create("disc")->AddComponent<ShapeRenderer>();
    disc->shape = ShapeKind::Circle;
    disc->size = {3, 3};
    disc->fillColor = {0.9f, 0.2f, 0.2f, 1};
    window->Attach(world);
    int shown = 0;
    auto hearShown = window->firstFrameShown.Connect([&shown] { ++shown; });
    // The window's own pixels stand in for the renderer's until it is made.
    EXPECT_EQ(world.Get<PointerSystem>().screenWidth(), 200);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 50;
    SDL_PushEvent(&press);
    auto& render = world.Get<RenderSystem>();
    // Steps taken with drawing off advance the world without needing a renderer.
    render.SetDrawing(false);
    for (int i = 0; i < 3; ++i) {
        // Pumping goes on during loading and must not report a quit while the press is held back.
        EXPECT_TRUE(window->PumpEvents());
        world.Step(1.0f / 60);
    }
    render.SetDrawing(true);
    // The first step with drawing on; the window has to be ready once it returns.
    world.Step(1.0f / 60);
    ASSERT_TRUE(window->Ready());
    // Read before Present(), because SDL does not promise what the drawing buffer holds after it
    // has been shown.
    const auto frame = window->backend().ReadPixels();
    ASSERT_TRUE(frame);
    const std::uint8_t* middle = frame->At(frame->width / 2, frame->height / 2);
    // The disc covers the centre with its fill: 0.9 * 255 is about 230 for red and 0.2 * 255 = 51
    // for green.
    EXPECT_GT(middle[0], 200);
    EXPECT_LT(middle[1], 80);
    // Drawing a frame does not count as showing it; the signal waits for Present().
    EXPECT_EQ(shown, 0);
    window->Present();
    EXPECT_EQ(shown, 1);

    bool pressed = false;
    // Gives the waiting press up to three frames to arrive and stops at the first that reports it,
    // since the flag speaks of one frame only.
    for (int i = 0; i < 3 && !pressed; ++i) {
        EXPECT_TRUE(window->PumpEvents());
        world.Step(1.0f / 60);
        pressed = world.Get<PointerSystem>().pointer().pressedThisFrame;
        window->Present();
    }
    EXPECT_TRUE(pressed);
    EXPECT_EQ(shown, 1) << "told of the first frame only";
}

}  // namespace
