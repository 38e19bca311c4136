#pragma once
// Plays one round for the headless runner: performs script lines through the real pointer path
// (a press on the screen position of a cell's view, found by the board's own point query),
// steps frames, waits for the board to settle and takes the round's snapshot.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "app/ScriptDevices.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "scenes/GameScene.h"

namespace platform {
class Engine;
}
class LevelStat;

namespace tamo {

// Game seconds rounded to the millisecond, so repeated runs print the same text.
double RoundedSeconds(double seconds);

class RoundDriver {
public:
    RoundDriver(platform::Engine& engine, double maxSeconds, long maxFrames);

    // Loads the game's first scene by name (one of the game's scenes, which the driver
    // registers) and runs the first frame, at which its objects start; the reason when there is
    // no such scene.
    std::optional<std::string> LoadFirstScene(const std::string& name);
    // Loads "GameScene" and starts a level record that is not on the map; the reason when it cannot.
    std::optional<std::string> Start(const LevelStat& level, const HeadlessLevelOptions& options);
    // Loads "GameScene", whose world keepers hold data/levels.json, and starts level L of world W
    // as the world map does, so the round's end saves as in play.
    // `standIn`, when given, replaces the level's moves, colours, targets and excluded shapes.
    std::optional<std::string> StartFromMap(int world, int level, const LevelStat* standIn = nullptr);
    // Starts the game as a player does: its first scene, the story, which goes on to the map.
    std::optional<std::string> StartGame();
    static constexpr const char* kFirstScene = "Intro-Narrative";
    // The second half of StartFromMap, once the scene is loaded.
    std::optional<std::string> StartMapLevel(int world, int level);
    // Performs one script line; the reason (with the line number) when the line cannot be done.
    std::optional<std::string> Perform(const ScriptCommand& command);

    void StepFrames(long frames);  // fewer when time runs out
    void Settle();                 // until settled, ended or out of time
    void Idle();                   // until nothing in the world is busy, or out of time
    // Once the round is won or lost: until its end sequence (rewards, flowers, saves) is over,
    // or out of time.
    void FinishEndSequence();
    void Tap(CellRef cell);  // assumes the cell exists
    // A finger's press and release on the middle of the screen, where nothing but the scene is.
    void TapScreenCentre();
    void Trace(const std::vector<CellRef>& cells);
    // Presses and releases the pointer on the centre of the active control of that name; the
    // reason when there is none.
    std::optional<std::string> Click(const std::string& name);
    // Until the scene of that name is active and no scene is loading, or out of time; the reason
    // when the game has no such scene.
    std::optional<std::string> WaitForScene(const std::string& name);
    bool Ended() const;  // the round is won or lost
    // Called after every frame the driver steps (the window shows it); Stop ends the run early.
    void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    // Called before every frame the driver steps: the window takes its events then, so a key or
    // pad line is heard in the frame it is played, as without a window.
    void SetEventPump(std::function<void()> pump) { eventPump_ = std::move(pump); }
    void Stop() { stopped_ = true; }
    // Fixed-time frames until stopped or `keepGoing` says no: a window game that is recorded
    // plays so, frame for frame as its replay will.
    void PlayWhile(const std::function<bool()>& keepGoing);
    // Stopped by the frame hook or by the player quitting the game from the menu.
    bool stopped() const { return stopped_; }
    bool OutOfTime() const;
    // The run has played the number of frames it was given (--frames): it stops where asked.
    bool PlayedItsFrames() const;
    std::optional<std::string> LoadFailure() const;  // the board could not set itself up
    nlohmann::ordered_json Snapshot() const;
    platform::World& world() const;

private:
    // A level played from the command line passes through the map and the board's first set-up
    // frames before the player sees anything: those frames are stepped without being drawn or
    // shown, so the first picture the window makes is the level's.
    std::optional<std::string> LoadScene(const std::string& name, bool seen);
    std::optional<std::string> AfterStart();
    void Step();
    void StepUnseen();
    void StepEngine();  // one frame of the engine, its save reads in one batch
    void TapAt(platform::Vec2 position);
    void StepSeconds(double seconds);
    void Feed(platform::Vec2 position, bool down);
    std::optional<platform::Vec2> ScreenOf(CellRef cell) const;
    std::optional<std::string> PerformDevice(const ScriptCommand& command);
    void Key(int code, bool down);
    void PadButton(int button, bool down);

    platform::Engine& engine_;
    double maxSeconds_;
    long maxFrames_;
    platform::Vec2 pointer_{};
    std::function<void()> frameHook_;
    std::function<void()> eventPump_;
    bool stopped_ = false;
    platform::Connection quit_;  // the menu's quit ends the run
};

}  // namespace tamo
