#include "app/WindowFrontEnd.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

#include <SDL.h>

#include "app/BrowserLinks.h"
#include "app/Replay.h"
#include "app/RoundDriver.h"
#include "art/SceneDressing.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Window.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Navigation.h"
#include "progress/GameControl.h"
#include "progress/SaveStores.h"
#include "round/Analytics.h"
#include "ui/GameGUI.h"

namespace tamo {
namespace {

int Fail(int status, const std::string& message) {
    std::cerr << "tamo: " << message << std::endl;
    return status;
}

// How many of the last games the save folder keeps when the player asks for them to be recorded.
constexpr int kRecentGames = 5;

// The game as a replay: to --record's file, and to the save folder when the player asked.
int KeepReplay(const WindowRunOptions& options, platform::World& world, const std::string& text) {
    if (options.record) {
        std::ofstream out(*options.record, std::ios::binary);
        if (!(out << text)) return Fail(1, "the replay could not be written to " + *options.record);
    }
    auto* gui = world.FindObjectOfType<GameGUI>(true);
    const auto& saves = GameControl::SaveDirectorySetting();
    if (gui != nullptr && gui->comfort().values().recordGames && !options.run.replay && saves &&
        !KeepRecentReplay(*saves / "replays", text, kRecentGames)) {
        platform::Log::Warning("The last game could not be kept in the save folder");
    }
    return 0;
}

}  // namespace

std::string ParseWindowSize(const std::string& text, int& width, int& height) {
    std::string wanted = "needs a window size as WxH, for instance 720x1280, not '" + text + "'";
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || text.size() > 11) return wanted;
    const auto digits = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    if (!digits(w) || !digits(h)) return wanted;
    const int parsedWidth = std::stoi(w), parsedHeight = std::stoi(h);
    for (int side : {parsedWidth, parsedHeight}) {
        if (side < kSmallestWindowSide || side > kLargestWindowSide) {
            return "needs each side of the window from " + std::to_string(kSmallestWindowSide) + " to " +
                   std::to_string(kLargestWindowSide) + ", not '" + text + "'";
        }
    }
    width = parsedWidth;
    height = parsedHeight;
    return {};
}

int RunWindowed(const WindowRunOptions& options) {
    const RunOptions& run = options.run;
    const std::string dataDir = DataDirectory(run.dataDir);
    if (auto fault = DataFolderFault(dataDir)) return Fail(1, *fault);
    platform::EngineOptions engineOptions;
    // Every window game is seeded, a fresh seed each game, so that every game can be replayed.
    const std::uint64_t seed =
        run.seed.value_or((std::uint64_t{std::random_device{}()} << 32) | std::random_device{}());
    engineOptions.seed = seed;
    engineOptions.headless = false;
    engineOptions.dataDir = dataDir;
    platform::Engine engine(engineOptions);

    platform::WindowOptions windowOptions;
    windowOptions.hidden = options.screenshot.has_value();
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    // The game loads while the window's renderer is made; its first frame drawn waits for it.
    auto window = platform::Window::OpenWhileLoading(windowOptions);
    constexpr const char* kNoWindow = "no window could be opened (is there a display?); --headless plays without one";
    if (!window) return Fail(1, kNoWindow);
    window->Attach(engine.world());
    // The saves' key takes a while to derive: it is derived while the sound and the scenes load.
    // Not before the window opens: a second thread would make every lock the C library takes
    // while SDL sets up (it reads the input method's tables a character at a time) cost.
    SaveStores::DeriveKeyAhead(SaveDirectoryOf(run));
    if (auto failure = StartSound(engine.world(), run, /*device=*/true)) return Fail(failure->status, failure->message);
    ChooseLanguage(engine.world(), run);

    const auto saveDir = SaveDirectoryOf(run);
    GameControl::SetSaveDirectorySetting(saveDir);
    Analytics::SetDirectory(Analytics::StateDirectory());
    Analytics::AdoptOldFile(saveDir.string());

    // Keys and gamepads reach the input actions from the window's events.
    auto& input = engine.world().Get<platform::InputSystem>();
    auto feedInput = window->events.Connect([&input](const SDL_Event& event) { input.Feed(event); });
    // The studio's pages open in the browser when a person plays; a script, the bot or a replay
    // only traces them. The window's focus tells a waiting link that the game paused.
    auto& links = engine.world().Get<LinkOpener>();
    if (!run.script && !run.bot && !run.replay && !options.screenshot) BrowserLinks::AttachTo(links);
    auto hearFocus =
        window->events.Connect([&links](const SDL_Event& event) { BrowserLinks::HeardWindow(links, event); });

    RoundDriver driver(engine, run.maxSeconds, run.frames);
    const platform::Vec2 pixels = window->pixelSize();
    ReplayRecorder recorder(engine.world(), {"", seed, static_cast<int>(pixels.x), static_cast<int>(pixels.y)});
    auto recordInput = window->events.Connect([&recorder](const SDL_Event& event) { recorder.Heard(event); });
    // Every fixed-time step the driver takes is shown, so a scripted run can be watched.
    driver.SetEventPump([&] {
        if (!window->PumpEvents()) driver.Stop();
    });
    driver.SetFrameHook([&] { window->Present(); });
    auto script = LoadScript(run);
    if (auto* failure = std::get_if<RunFailure>(&script)) return Fail(failure->status, failure->message);
    // Every scene is dressed as it comes in: the story's pictures, the map and the board.
    auto dress = engine.world().Get<platform::SceneManager>().sceneLoaded.Connect(
        [&engine](const std::string& scene) { DressScene(engine.world(), scene); });
    const bool playsALevel = run.level || run.levelRecord;
    if (playsALevel) {
        if (auto failure = StartLevel(driver, run)) return Fail(failure->status, failure->message);
    } else {
        if (auto failure = driver.StartGame()) return Fail(1, *failure);
    }
    if (!window->Ready()) return Fail(1, kNoWindow);
    // Gamepads once the renderer is made (SDL's set-up of either is not safe beside the
    // other's), and once the first frame is shown: the player cannot press anything before.
    auto useGamepads = window->firstFrameShown.Connect([&input] { input.UseSdl(false); });
    recorder.SetLevel(playsALevel ? driver.Snapshot()["level"].get<std::string>() : std::string(kWholeGameReplay));
    auto* gui = engine.world().FindObjectOfType<GameGUI>(true);
    const bool recording = options.record || (gui != nullptr && gui->comfort().values().recordGames);
    // The replay ends where the game was decided or closed: the end sequence shown after it is
    // not played by the replay, nor is it in the dump.
    std::string replay;

    std::optional<nlohmann::ordered_json> decided;
    if (run.script || run.bot) {
        // Fixed-time frames, each shown: a script or the bot plays as it does headless.
        if (auto failure = playsALevel ? PlayScriptAndBot(driver, run, std::get<Script>(script))
                                       : PlayScriptAndJourney(driver, run, std::get<Script>(script))) {
            return Fail(failure->status, failure->message);
        }
        // The board as the round was decided, as headless; then its end sequence is shown.
        decided = driver.Snapshot();
        replay = recorder.Text(engine.world().clock().frameCount);
        driver.FinishEndSequence();
        // A bot game shown to someone watching stays on screen until the window is closed.
        if (run.bot && run.frames < 0 && !options.screenshot) {
            window->RunLoop(engine.world(), [&] { return !driver.stopped(); });
        }
    } else {
        const long wanted = run.frames < 0 && options.screenshot ? kScreenshotFrames : run.frames;
        long frames = 0;
        const auto keepGoing = [&] { return !driver.stopped() && (wanted < 0 || frames++ < wanted); };
        if (recording) {
            driver.PlayWhile(keepGoing);
        } else {
            window->RunLoop(engine.world(), keepGoing);
        }
        replay = recorder.Text(engine.world().clock().frameCount);
    }
    char longest[32];
    std::snprintf(longest, sizeof longest, "%.1f", window->longestFrameSeconds() * 1000);
    platform::Log::Debug(std::string("longest frame: ") + longest + " ms");
    if (recording) {
        if (int status = KeepReplay(options, engine.world(), replay); status != 0) return status;
    }
    if (options.screenshot && !window->SaveScreenshot(*options.screenshot)) {
        return Fail(1, "the screenshot could not be written to " + *options.screenshot);
    }
    if (run.dump) std::cout << decided.value_or(driver.Snapshot()).dump() << std::endl;
    return 0;
}

}  // namespace tamo
