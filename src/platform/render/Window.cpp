#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/core/Log.h"
#include "platform/input/PointerSystem.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

double TickSeconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A vsync that returns much sooner than a refresh, frame after frame, has no display behind it.
constexpr int kQuickPresentsBeforePacing = 30;
// What a paced frame waits by the clock rather than asleep.
constexpr double kSpinSeconds = 0.0002;

// SDL's reason for a failure, taken on the thread that failed (SDL keeps it per thread).
std::string SdlError() {
    const char* error = SDL_GetError();
    return error != nullptr ? error : "";
}

// Without a display SDL falls back to windows nobody sees (its offscreen and dummy drivers):
// fine for a picture, not for a game someone wants to play, unless they asked for that driver.
bool ShowsOnScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string_view name(driver);
    return (name != "offscreen" && name != "dummy") || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    auto window = OpenWhileLoading(options);
    if (window && !window->Ready()) return nullptr;
    return window;
}

std::unique_ptr<Window> Window::OpenWhileLoading(const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // The first click on a window that is not focused still plays.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A software rasteriser (Mesa's) wakes every thread it has for every frame, however little
    // of the frame changed; a few paint a whole frame in time and waste far less. A count the
    // player set stays.
    setenv("LP_NUM_THREADS", "4", /*overwrite=*/0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No window can be opened: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    if (!options.hidden && !ShowsOnScreen()) {
        Log::Error("No window can be opened: there is no display to show it on");
        return nullptr;  // the destructor gives the video subsystem back
    }
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(1, options.width), std::max(1, options.height), flags);
    if (window->window_ == nullptr) {
        Log::Error(std::string("No window can be opened: ") + SDL_GetError());
        return nullptr;  // the destructor gives the video subsystem back
    }
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window->window_, &w, &h);
    window->openedPixels_ = {static_cast<float>(w), static_cast<float>(h)};
    window->options_ = options;
    // The renderer (for OpenGL: its libraries and context) takes most of a start: it is made on a
    // thread of its own while the game loads. Until Ready, nothing here touches the SDL window.
    window->making_ = std::thread([raw = window.get()] { raw->MakeRenderer(); });
    return window;
}

void Window::MakeRenderer() {
    if (!options_.softwareRenderer) {
        const Uint32 flags = static_cast<Uint32>(SDL_RENDERER_ACCELERATED) |
                             (options_.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (renderer_ == nullptr) acceleratedError_ = SdlError();
    }
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) rendererError_ = SdlError();
    // The context is current on this thread: it is let go, for the thread that draws to take.
    context_ = SDL_GL_GetCurrentContext();
    if (context_ != nullptr) SDL_GL_MakeCurrent(window_, nullptr);
    // What SDL keeps for this thread (its current context, its last error) goes with it.
    SDL_TLSCleanup();
    made_ = true;
}

bool Window::Ready() {
    if (!making_.joinable()) return backend_ != nullptr;
    making_.join();
    if (acceleratedError_) Log::Info("No accelerated renderer (" + *acceleratedError_ + "); drawing in software");
    if (renderer_ == nullptr) {
        Log::Error("The window has no renderer: " + rendererError_);
        return false;
    }
    if (context_ != nullptr) SDL_GL_MakeCurrent(window_, context_);
    SetUpDrawing();
    return true;
}

void Window::SetUpDrawing() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // SDL's software renderer never waits for the display, whatever its flags say.
    const bool software = info.name != nullptr && std::string_view(info.name) == "software";
    vsync_ = options_.vsync && !software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
        refreshRate_ = static_cast<float>(mode.refresh_rate);
    }
    pacing_ = !vsync_;
    frameRate_ = options_.frameRate > 0 ? options_.frameRate : 60;
    backend_ = std::make_unique<SdlBackend>(renderer_, FontLibrary::Shared());
    // A frame is painted again only where it changed; TAMO_FULL_FRAMES draws every frame whole
    // (to measure the difference).
    backend_->SetKeepingFrame(std::getenv("TAMO_FULL_FRAMES") == nullptr);
    if (backend_->presentsInParts()) {
        // Copying part of the back buffer waits for no display: the window holds its own pace.
        vsync_ = false;
        pacing_ = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::Info(std::string("Window open on ") + (driver ? driver : "an unnamed video driver") + ", drawing with " +
              (info.name ? info.name : "an unnamed renderer") + (vsync_ ? " with vsync" : ", frames paced"));
}

Window::~Window() {
    if (making_.joinable()) making_.join();
    Detach();
    backend_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Attach(World& world) {
    if (world_ == &world) return;
    Detach();
    world_ = &world;
    RenderSystem& render = world.Get<RenderSystem>();
    if (making_.joinable()) {
        render.SetBackendAtFirstDrawing([this] { return Ready() ? backend_.get() : nullptr; });
    } else {
        render.SetBackend(backend_.get());
    }
    renderHandler_ = render.destroyed.Add([this] {
        world_ = nullptr;
        renderHandler_ = 0;
    });
    lastPixels_ = {};
    UpdateScreenSize();
}

void Window::Detach() {
    if (world_ == nullptr) return;
    if (auto* render = world_->Find<RenderSystem>()) {
        render->SetBackend(nullptr);
        render->destroyed.Remove(renderHandler_);
    }
    world_ = nullptr;
    renderHandler_ = 0;
}

Vec2 Window::pixelSize() const {
    if (making_.joinable()) return openedPixels_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::UpdateScreenSize() {
    const Vec2 pixels = pixelSize();
    if (pixels == lastPixels_ || world_ == nullptr || pixels.x < 1 || pixels.y < 1) return;
    lastPixels_ = pixels;
    // Every camera without a size of its own follows the pointer system's screen.
    world_->Get<PointerSystem>().SetScreenSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) backend_->ShowWholeNext();
            return;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0) quit_ = true;
            return;
        default: break;
    }
    if (world_ == nullptr) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vec2 windowSize{static_cast<float>(w), static_cast<float>(h)};
    if (auto sample = pointers_.Translate(event, windowSize, pixelSize())) world_->Get<PointerSystem>().Feed(*sample);
}

bool Window::PumpEvents() {
    // While the renderer is made the events wait where they are: none is lost.
    if (making_.joinable() && !made_) return !quit_;
    if (!Ready()) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
        events.Invoke(event);
    }
    // High-DPI screens change the pixels without a resize when the window moves between them.
    UpdateScreenSize();
    return !quit_;
}

void Window::Pace() {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent_ == 0) {
        lastPresent_ = now;
        return;
    }
    const double elapsed = TickSeconds(now - lastPresent_);
    if (!pacing_) {
        quickFrames_ = elapsed < 0.75 / static_cast<double>(refreshRate_) ? quickFrames_ + 1 : 0;
        if (quickFrames_ >= kQuickPresentsBeforePacing) {
            pacing_ = true;
            Log::Info("Vsync does not hold the frames here; they are paced instead");
        }
    }
    if (pacing_) {
        const double target = 1.0 / static_cast<double>(frameRate_);
        // A fine sleep to just short of the frame's end, then the last fraction by the clock:
        // sleeps overshoot by tens of microseconds, and spinning a whole millisecond each frame
        // would cost a tenth of a light frame's work.
        const double rest = target - elapsed - kSpinSeconds;
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
        while (TickSeconds(SDL_GetPerformanceCounter() - lastPresent_) < target) {}
    }
    lastPresent_ = SDL_GetPerformanceCounter();
}

void Window::Present() {
    if (!Ready()) return;
    backend_->Present();
    // From the end of the last frame's wait: this frame's own work, its showing included.
    if (lastPresent_ != 0) {
        longestFrame_ = std::max(longestFrame_, TickSeconds(SDL_GetPerformanceCounter() - lastPresent_));
    } else {
        // The moment start-up ends, for whoever times it from outside.
        Log::Debug("first frame shown");
        firstFrameShown.Invoke();
    }
    Pace();
}

bool Window::SaveScreenshot(const std::string& path) { return Ready() && backend_->SaveScreenshot(path); }

void Window::RunLoop(World& world, const std::function<bool()>& keepGoing) {
    Attach(world);
    Uint64 last = SDL_GetPerformanceCounter();
    bool first = true;
    while (PumpEvents()) {
        if (keepGoing && !keepGoing()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float real = static_cast<float>(TickSeconds(now - last));
        last = now;
        const float delta = first ? 1.0f / frameRate_ : std::clamp(real, 0.0f, 0.1f);
        first = false;
        world.Step(delta);
        if (pendingScreenshot_) {
            SaveScreenshot(*pendingScreenshot_);
            pendingScreenshot_.reset();
        }
        Present();
    }
}

}  // namespace platform
