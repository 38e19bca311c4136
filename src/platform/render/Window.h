#pragma once
// The game's window: a resizable, high-DPI-aware SDL window with a renderer, the pump that turns
// its events into pointer samples, screen sizes and quit requests, and the real-time loop.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/render/PointerTranslator.h"
#include "platform/render/SdlBackend.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

class World;

struct WindowOptions {
    std::string title = "Tamo";
    int width = 1280;
    int height = 720;
    // Draws everything but shows nothing: screenshots under a virtual display.
    bool hidden = false;
    // SDL's software renderer (no GPU needed, and the one that reads back reliably).
    bool softwareRenderer = false;
    bool vsync = true;
    // Without vsync, frames are held to this rate.
    float frameRate = 60;
};

class Window {
public:
    // Null, with the reason in the log, when there is no display or no window can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    // The same, but the window's renderer is still being made when it returns: a world can be
    // attached and stepped unseen meanwhile, and whatever needs the renderer (the first frame
    // drawn, a present, the events) waits for it. Ready tells whether one could be made.
    static std::unique_ptr<Window> OpenWhileLoading(const WindowOptions& options = {});
    // Waits until the renderer is made; false (with the reason in the log) when none could be.
    bool Ready();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // This world is drawn here from now on, and hears the pointer and the screen size.
    void Attach(World& world);
    void Detach();

    // Takes every waiting event. False once closing was asked (the close button, Ctrl+Q).
    bool PumpEvents();
    // Shows the frame drawn, then waits out the rest of the frame when vsync does not.
    void Present();
    // Until closed or `keepGoing` says no: events, a world step with the real frame time (at
    // most 0.1 s, so a stall does not throw the game forward), present.
    void RunLoop(World& world, const std::function<bool()>& keepGoing = {});

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // The drawable area in pixels (more than the window's size on high-DPI screens).
    Vec2 pixelSize() const;
    bool vsync() const { return vsync_; }
    // The longest a frame took from the end of the one before to its present, waits for the
    // next frame aside; the first frame, which starts the game, is not counted.
    double longestFrameSeconds() const { return longestFrame_; }

    // The frame drawn last, before it is shown: call it between the world's step and Present.
    bool SaveScreenshot(const std::string& path);
    // Taken by RunLoop right after the next frame is drawn.
    void RequestScreenshot(std::string path) { pendingScreenshot_ = std::move(path); }

    // Open made it (OpenWhileLoading: after Ready).
    SdlBackend& backend() { return *backend_; }
    SDL_Window* sdlWindow() const { return window_; }

    // Every SDL event, after the window has handled it (keys and pads for the input actions).
    Event<const SDL_Event&> events;
    // Once, as soon as the first frame is shown: what the first frame does not need waits for it.
    Event<> firstFrameShown;

private:
    Window() = default;
    void Handle(const SDL_Event& event);
    void UpdateScreenSize();
    void Pace();
    // On the thread that makes the renderer.
    void MakeRenderer();
    // Once the renderer is made: the backend, vsync and the frames' pace.
    void SetUpDrawing();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlBackend> backend_;
    World* world_ = nullptr;
    int renderHandler_ = 0;  // our handler on the world's render system going away
    PointerTranslator pointers_;
    bool quit_ = false;
    bool vsync_ = false;
    bool pacing_ = true;
    float frameRate_ = 60;
    float refreshRate_ = 60;              // the display's, when it says
    unsigned long long lastPresent_ = 0;  // performance counter ticks
    int quickFrames_ = 0;                 // presents that came back far sooner than a refresh
    int presents_ = 0;
    double longestFrame_ = 0;
    Vec2 lastPixels_;
    std::optional<std::string> pendingScreenshot_;

    WindowOptions options_;
    Vec2 openedPixels_;  // the window's pixels, until the renderer says
    std::thread making_;
    std::atomic<bool> made_ = false;
    void* context_ = nullptr;  // the GL context the making thread let go
    std::optional<std::string> acceleratedError_;
    std::string rendererError_;
};

}  // namespace platform
