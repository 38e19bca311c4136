/*
 * Steps the engine frame by frame for a scripted or recorded run and turns script commands into
 * pointer, key and pad input. A run begins with one of the start methods, goes on with Perform for
 * its commands and is read with Snapshot. A frame passes through Step or StepUnseen, and both end
 * in StepEngine. Input is handed over first and heard by the frame stepped after it, so the order
 * of feeding and stepping matters throughout. Methods that answer an optional string give the
 * reason for a failure, and nullopt when there is none.
 */
#include "app/RoundDriver.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "board/LevelStat.h"
#include "board/XManager.h"
#include "platform/Engine.h"
#include "platform/input/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/save/SaveBatch.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/ScreenCanvas.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/LevelWorlds.h"
#include "round/RoundManager.h"
#include "scenes/GameScenes.h"
#include "scenes/JourneySnapshot.h"
#include "scenes/RoundSnapshot.h"
#include "ui/GameGUI.h"

namespace tamo {
namespace {
// A traced cell is held this many frames, as a finger would rest on it.
constexpr long kHoldFrames = 4;
}  // namespace

// Works through whole milliseconds: 1.23456 becomes 1234.56, rounds to 1235 and comes back as
// 1.235.
double RoundedSeconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

RoundDriver::RoundDriver(platform::Engine& engine, double maxSeconds, long maxFrames)
    : engine_(engine), maxSeconds_(maxSeconds), maxFrames_(maxFrames) {
    // The start methods load scenes by name, so the scenes are registered here, before any of them
    // can run.
    RegisterGameScenes(world());
}

platform::World& RoundDriver::world() const { return engine_.world(); }

std::optional<std::string> RoundDriver::LoadFirstScene(const std::string& name) { return LoadScene(name, true); }

// `seen` decides whether the one frame run after the load is drawn and passed to the frame hook. A
// failed load returns before any frame is stepped.
std::optional<std::string> RoundDriver::LoadScene(const std::string& name, bool seen) {
    if (!world().Get<platform::SceneManager>().LoadFirstScene(name)) {
        return "the scene \"" + name + "\" could not be loaded";
    }
    // Its objects start at this first frame, before anything is asked of them.
    if (seen) {
        Step();
    } else {
        StepUnseen();
    }
    return std::nullopt;
}

std::optional<std::string> RoundDriver::Start(const LevelStat& level, const HeadlessLevelOptions& options) {
    // Set ahead of the load, because the scene's objects start in the frame that LoadScene steps.
    SetGameSceneWorldKeepers(false);  // a level from outside the map
    if (auto failure = LoadScene("GameScene", /*seen=*/false)) return failure;
    if (!StartLevelHeadless(world(), level, options)) return "the game scene could not be made";
    return AfterStart();
}

std::optional<std::string> RoundDriver::StartFromMap(int worldNumber, int level, const LevelStat* standIn) {
    if (auto failure = LoadScene("GameScene", /*seen=*/false)) return failure;
    if (standIn != nullptr) {
        for (LevelStatManagerBase* keeper : LevelStatManagerBase::Worlds()) {
            LevelStat* onMap = keeper->world_num == worldNumber ? keeper->Level(level) : nullptr;
            if (onMap == nullptr) continue;
            onMap->_difficulty = standIn->_difficulty;
            onMap->hasColOne = standIn->hasColOne;
            onMap->hasColTwo = standIn->hasColTwo;
            onMap->hasColThree = standIn->hasColThree;
            onMap->hasColFour = standIn->hasColFour;
            onMap->shapesNOTToInclude = standIn->shapesNOTToInclude;
            onMap->rounds = standIn->rounds;
        }
    }
    return StartMapLevel(worldNumber, level);
}

// No level is started here, so the board is not asked for a load failure; the one frame stepped is
// a seen one.
std::optional<std::string> RoundDriver::StartGame() {
    // A game without its story (a data folder for the board alone) starts on the map.
    const bool withStory = world().Get<platform::SceneManager>().HasScene(kFirstScene);
    return LoadFirstScene(withStory ? kFirstScene : "GameScene");
}

std::optional<std::string> RoundDriver::StartMapLevel(int worldNumber, int level) {
    // The message joins both numbers in the W_L form: world 2, level 5 reads "level 2_5 could not
    // be started".
    if (!LevelWorlds::StartLevel(worldNumber, level)) {
        return "level " + std::to_string(worldNumber) + "_" + std::to_string(level) + " could not be started";
    }
    return AfterStart();
}

std::optional<std::string> RoundDriver::AfterStart() {
    // The handler captures `this`, so its connection is kept in a member of the driver. Stop
    // merely sets a flag: the frame under way finishes, and the loops end at their next check.
    if (GameGUI* gui = world().FindObjectOfType<GameGUI>(true)) quit_ = gui->quitRequested.Connect([this] { Stop(); });
    // The board reads its files on the first frames of its set-up.
    for (int i = 0; i < 3 && !OutOfTime(); ++i) StepUnseen();
    // Asked after the set-up frames, since before them the board has not read its files and would
    // have no error to tell.
    return LoadFailure();
}

// Gives one of two reasons: the game scene holds no XManager at all, or the board has one and
// reports its own load error. The null test has to stay first.
std::optional<std::string> RoundDriver::LoadFailure() const {
    XManager* board = FindGameScene(world()).Get<XManager>();
    if (board == nullptr) return "the game scene has no board";
    if (board->LoadFailed()) return board->LoadError();
    return std::nullopt;
}

// Compares the world's clock, not a count kept by the driver. With a limit of 60 seconds, a game
// time of 10 and a real time of 65 end the run, as the larger of the two is taken. A negative
// `maxFrames_` means no frame limit, while 0 ends the run at once.
bool RoundDriver::OutOfTime() const {
    const auto& clock = world().clock();
    // Real seconds count too: while the menu pauses the game its clock stands still.
    return stopped_ || std::max(clock.time, clock.unscaledTime) >= maxSeconds_ ||
           (maxFrames_ >= 0 && clock.frameCount >= maxFrames_);
}

// Unlike OutOfTime this ignores Stop and the limit in seconds, so a caller can tell a run that
// reached its frame count from one cut short.
bool RoundDriver::PlayedItsFrames() const { return maxFrames_ >= 0 && world().clock().frameCount >= maxFrames_; }

// Any result but "playing" counts as an end, including one added later.
bool RoundDriver::Ended() const { return RoundResult(world()) != "playing"; }

// The pump goes first so that its events are heard in this very frame, and the hook last so that
// it sees the finished frame. Either may be unset, and calling an empty std::function throws,
// hence the tests.
void RoundDriver::Step() {
    if (eventPump_) eventPump_();
    StepEngine();
    if (frameHook_) frameHook_();
}

// The same frame as in Step but without drawing and without the frame hook. The event pump still
// runs, so a window goes on taking its events during the set-up.
void RoundDriver::StepUnseen() {
    // Headless runs have no render system to switch off.
    auto* render = world().Find<platform::RenderSystem>();
    if (render != nullptr) render->SetDrawing(false);
    if (eventPump_) eventPump_();
    StepEngine();
    // Drawing is set to on, not back to an earlier state, so that the next Step draws.
    if (render != nullptr) render->SetDrawing(true);
}

// The batch must be a named local: it then lives until the function returns and covers the
// engine's step, where an unnamed temporary would be gone before the step began.
void RoundDriver::StepEngine() {
    // Within a frame the saves read each file once (the map reads every level's progress).
    const platform::SaveBatch batch;
    engine_.Step();
}

// Looks at `stopped_` and `keepGoing` alone; the limits in seconds and frames do not end this
// loop. The test comes before the frame, so a first answer of no plays nothing.
void RoundDriver::PlayWhile(const std::function<bool()>& keepGoing) {
    while (!stopped_ && keepGoing()) Step();
}

// A count of 0 or less steps nothing, which Perform relies on for an `at` line whose frame has
// already passed.
void RoundDriver::StepFrames(long frames) {
    for (long i = 0; i < frames && !OutOfTime(); ++i) Step();
}

// The small slack absorbs rounding in the summed clock. Ten frames of 0.1 seconds add up to
// 0.9999999999999999, so a wait of 1 second would take an eleventh frame without it. A wait of 0
// steps no frame at all.
void RoundDriver::StepSeconds(double seconds) {
    // Counted in real seconds: they are game seconds except while the menu pauses the game.
    const double until = world().clock().unscaledTime + seconds - 1e-9;
    while (world().clock().unscaledTime < until && !OutOfTime()) Step();
}

// The state is tested before the first frame, so a board already settled costs none. Returning
// does not prove that the board settled: an ended round, an open menu or the run's limits also end
// the wait.
void RoundDriver::Settle() {
    // Nothing settles while the menu holds the round.
    while (!OutOfTime() && !IsRoundSettled(world()) && !Ended() && !GameGUI::IsMenuOpen()) Step();
}

// Asks the whole world whether it is busy, not just the round, and takes no notice of the menu or
// of the round's result.
void RoundDriver::Idle() {
    while (!OutOfTime() && world().activity().Busy()) Step();
}

// An unknown name is refused up front, as waiting for it would use up the rest of the run. A
// nullopt also covers a wait cut off by the run's limits.
std::optional<std::string> RoundDriver::WaitForScene(const std::string& name) {
    auto& scenes = world().Get<platform::SceneManager>();
    if (!scenes.HasScene(name)) return "there is no scene named \"" + name + "\"";
    while (!OutOfTime() && (scenes.ActiveSceneName() != name || scenes.IsLoading())) Step();
    return std::nullopt;
}

// Does nothing while the round is still being played. The manager's instance is read anew before
// each frame, and a null one counts as a finished sequence.
void RoundDriver::FinishEndSequence() {
    if (!Ended()) return;
    const auto ending = [] { return RoundManager::instance != nullptr && RoundManager::instance->IsInEndProcess(); };
    while (!OutOfTime() && ending()) Step();
}

// Hands over the sample without stepping, so the caller has to step a frame for the game to hear
// it. `pointer_` keeps the position for a later release at the same place.
void RoundDriver::Feed(platform::Vec2 position, bool down) {
    pointer_ = position;
    // Scripts and the bot play with one finger: between touches nothing is under it, so the
    // board is not searched for a pointer every frame.
    world().Get<platform::PointerSystem>().Feed({position, down, /*isTouch=*/true, /*pointerId=*/1});
}

// Empty when the board has no view for the cell; Perform uses this to check a command's cells.
std::optional<platform::Vec2> RoundDriver::ScreenOf(CellRef cell) const {
    return CellViewScreenPosition(world(), cell.row, cell.column);
}

// Press and release get a frame each. Fed together before one frame, the press could be replaced
// by the release before the game had seen it.
void RoundDriver::TapAt(platform::Vec2 position) {
    Feed(position, true);
    StepFrames(1);
    Feed(position, false);
    StepFrames(1);
}

// A cell without a position is passed over: no sample is fed and no frame stepped.
void RoundDriver::Tap(CellRef cell) {
    if (const auto at = ScreenOf(cell)) TapAt(*at);
}

// The division is done in floats, so a width of 1279 gives 639.5 and not 639.
void RoundDriver::TapScreenCentre() {
    const auto& pointer = world().Get<platform::PointerSystem>();
    TapAt({static_cast<float>(pointer.screenWidth()) / 2, static_cast<float>(pointer.screenHeight()) / 2});
}

// The finger stays down from the first cell to the last. Positions are looked up one at a time
// because the frames in between may move the views. Three cells take 3 x 4 held frames and one for
// the release, 13 in all.
void RoundDriver::Trace(const std::vector<CellRef>& cells) {
    for (const CellRef& cell : cells) {
        const auto at = ScreenOf(cell);
        if (!at) return;
        Feed(*at, true);
        StepFrames(kHoldFrames);
    }
    // Lifts the finger where the last sample left it, so the release adds no further move.
    Feed(pointer_, false);
    StepFrames(1);
}

namespace {
// Where the pointer presses a control: the centre of its rectangle on the screen's interface,
// else, for a pressable object of the scene (a map button), the point of the screen the camera
// shows it at.
std::optional<platform::Vec2> ClickPoint(platform::World& world, const platform::GameObject& object) {
    if (auto onInterface = platform::ui::PointerPositionOf(object)) return onInterface;
    platform::Camera* camera = platform::Camera::main(world);
    // In the scene an object needs a collider to count as pressable; without one, or without a
    // main camera, there is no point to click.
    if (camera == nullptr || object.GetComponent<platform::Collider2D>() == nullptr) return std::nullopt;
    return camera->WorldToScreenPoint(object.transform().position()).xy();
}
}  // namespace

// Goes through the pointer at a screen position and does not call the control directly. A missing
// object and one without a click point give the same reason.
std::optional<std::string> RoundDriver::Click(const std::string& name) {
    platform::GameObject* object = world().Find(name);
    const auto at = object != nullptr ? ClickPoint(world(), *object) : std::nullopt;
    if (!at) return "there is no active control named \"" + name + "\" to click";
    TapAt(*at);
    return std::nullopt;
}

std::optional<std::string> RoundDriver::Perform(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    const std::string where = "script line " + std::to_string(command.line) + ": ";
    // All cells are checked before anything is performed, so a trace with a wrong third cell does
    // not begin at all.
    for (const CellRef& cell : command.cells) {
        if (!ScreenOf(cell)) {
            return where + "the board has no cell at row " + std::to_string(cell.row) + ", column " +
                   std::to_string(cell.column);
        }
    }
    switch (command.kind) {
        case Kind::Settle: Settle(); break;
        case Kind::Idle: Idle(); break;
        case Kind::Tap: Tap(command.cells[0]); break;
        case Kind::Trace: Trace(command.cells); break;
        case Kind::Press:
        case Kind::Move:
            // The position can be dereferenced because the loop above found one for this cell and
            // no frame has passed since.
            Feed(*ScreenOf(command.cells[0]), true);
            StepFrames(1);
            break;
        case Kind::Release:
            Feed(pointer_, false);
            StepFrames(1);
            break;
        case Kind::Wait: StepSeconds(command.seconds); break;
        case Kind::Frames: StepFrames(command.frames); break;
        case Kind::Dump: std::cout << Snapshot().dump() << std::endl; break;
        // The number is a frame of the run, not a count: `at 120` on frame 100 steps 20 frames,
        // and on frame 130 it steps none.
        case Kind::At: StepFrames(command.frames - world().clock().frameCount); break;
        case Kind::InputPointer:
            // Bypasses Feed to keep the recorded pointer's own number and kind, yet updates
            // `pointer_` as Feed does. No frame is stepped, so several inputs can fall on one
            // frame.
            pointer_ = {command.x, command.y};
            world().Get<platform::PointerSystem>().Feed({pointer_, command.down, command.touch, command.code});
            break;
        // A kind not handled here goes on to PerformDevice, whose own default does nothing and
        // reports success. A new kind needs a case in one of the two.
        default: return PerformDevice(command);
    }
    return std::nullopt;
}

void RoundDriver::Key(int code, bool down) {
    ScriptDevices::PushKey(code, down);
    StepFrames(1);
}

void RoundDriver::PadButton(int button, bool down) {
    world().Get<ScriptDevices>().SetButton(button, down);
    StepFrames(1);
}

std::optional<std::string> RoundDriver::PerformDevice(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    const std::string where = "script line " + std::to_string(command.line) + ": ";
    // Without a window to take SDL's events the input system takes them itself.
    if (!world().Get<platform::InputSystem>().UseSdl(!eventPump_)) return where + "SDL's input cannot be used";
    ScriptDevices& devices = world().Get<ScriptDevices>();
    // The kinds that need a pad already there; a new pad command belongs in this list. Connecting
    // must work without one, and disconnecting passes on whatever Disconnect answers.
    const bool padLine = command.kind == Kind::Pad || command.kind == Kind::PadDown || command.kind == Kind::PadUp ||
                         command.kind == Kind::Stick || command.kind == Kind::InputPad ||
                         command.kind == Kind::InputStick;
    if (padLine && !devices.connected()) return where + "no pad is connected (connect pad KIND first)";
    switch (command.kind) {
        // The key is down for one frame and goes up in the next, so the game sees both changes.
        case Kind::Key:
            Key(command.code, true);
            Key(command.code, false);
            break;
        case Kind::KeyDown: Key(command.code, true); break;
        case Kind::KeyUp: Key(command.code, false); break;
        case Kind::ConnectPad:
        case Kind::DisconnectPad:
        case Kind::InputConnectPad:
        case Kind::InputDisconnectPad: {
            const bool connect = command.kind == Kind::ConnectPad || command.kind == Kind::InputConnectPad;
            // `code` holds the PadKind as a number, put there by the script's reader.
            auto failure = connect ? devices.Connect(static_cast<PadKind>(command.code)) : devices.Disconnect();
            if (failure) return where + *failure;
            // A recorded game's pad came on the frame its `at` line steps to.
            if (command.kind == Kind::ConnectPad || command.kind == Kind::DisconnectPad) StepFrames(1);
            break;
        }
        case Kind::Pad:
            PadButton(command.code, true);
            PadButton(command.code, false);
            break;
        case Kind::PadDown: PadButton(command.code, true); break;
        case Kind::PadUp: PadButton(command.code, false); break;
        case Kind::Stick:
            devices.SetStick(command.x, command.y);
            // The floor makes a hold of 0 seconds last one frame. Without it StepSeconds would
            // step none, and the stick would be centred again before the game saw it move.
            StepSeconds(std::max(command.seconds, 1e-6));
            // The centred stick needs a frame of its own to be heard before the next line.
            devices.SetStick(0, 0);
            StepFrames(1);
            break;
        case Kind::Click:
            if (auto failure = Click(command.name)) return where + *failure;
            break;
        case Kind::Scene:
            if (auto failure = WaitForScene(command.name)) return where + *failure;
            break;
        // A recorded game's keys and buttons: the frame they came in is stepped by its `at` line.
        case Kind::InputKey: ScriptDevices::PushKey(command.code, command.down); break;
        case Kind::InputPad: devices.PushButton(command.code, command.down); break;
        // The value is in `x` whichever axis is meant: `input stick left y 0.5` has the left
        // stick's y axis in `code` and 0.5 in `x`.
        case Kind::InputStick: devices.PushAxis(command.code, command.x); break;
        default: break;
    }
    return std::nullopt;
}

// An ordered_json keeps its keys in the order they were added, so `time` comes after the round's
// keys and equal states print alike.
nlohmann::ordered_json RoundDriver::Snapshot() const {
    auto json = ToJson(TakeRoundSnapshot(world()));
    json["time"] = RoundedSeconds(world().clock().time);
    AddJourney(TakeJourneySnapshot(world()), json);
    return json;
}

}  // namespace tamo
