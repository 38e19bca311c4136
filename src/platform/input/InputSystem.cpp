/*
 * Turns keyboard, gamepad and pointer input into control values and lets the enabled actions hear
 * the changes. Feed and FeedControl only append to queue_; in the input phase OnPhase drains it
 * through Apply into the devices, then copies the pointer's movement into the mouse.
 * EvaluateActions follows the changes, so action handlers run inside this phase. Gamepads go by
 * two numbers: SDL's instance id in events, and the device id everywhere else, with pads_ leading
 * from the first to the second. UseSdl must have succeeded before a queued gamepad can be opened.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/InputAction.h"
#include "platform/input/PointerSystem.h"
#include "platform/input/SdlControls.h"

namespace platform {

namespace {
constexpr int kKeyboardId = 1;
constexpr int kMouseId = 2;

// Exactly 0.5 counts as down. Going from 0.2 to 0.7 is a transition, from 0.7 to 0.9 is not, so an
// analog control can move freely on one side of the threshold.
bool IsButtonTransition(float before, float after) { return (before >= 0.5f) != (after >= 0.5f); }
}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {
    // The pointer is read after its own samples are taken in the same frame.
    world.Get<PointerSystem>();
    // The order is fixed: keyboard(), mouse() and FollowPointer take these two by position.
    // Gamepads are appended behind them, with ids from 3 up.
    devices_.push_back(std::make_unique<InputDevice>(kKeyboardId, DeviceKind::Keyboard, "Keyboard", "Keyboard"));
    devices_.push_back(std::make_unique<InputDevice>(kMouseId, DeviceKind::Mouse, "Mouse", "Mouse"));
}

InputSystem::~InputSystem() {
    // The controllers are closed while their SDL subsystem is still running; it is shut down only
    // if UseSdl started it.
    for (auto& [instance, pad] : pads_) SDL_GameControllerClose(pad.second);
    pads_.clear();
    if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool InputSystem::UseSdl(bool pollEvents) {
    // Set before the early return, so a later call can still turn polling on or off once SDL is
    // running.
    pollsSdl_ = pollEvents;
    if (sdlReady_) return true;
    // Gamepads are heard when the window is not in front too (a hidden window, a second screen),
    // and their buttons are named by where they sit, not by the letter printed on them.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepads cannot be used: ") + SDL_GetError());
        return false;
    }
    sdlReady_ = true;
    return true;
}

void InputSystem::Feed(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated key-down events, which are not new presses.
            if (event.key.repeat != 0) return;
            queue_.push_back({Queued::Kind::Control, kKeyboardId, KeyControlName(event.key.keysym.sym),
                              event.type == SDL_KEYDOWN ? 1.0f : 0.0f});
            return;
        case SDL_CONTROLLERDEVICEADDED: queue_.push_back({Queued::Kind::PadAdded, event.cdevice.which, {}, 0}); return;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here the number is the instance id, while for a gamepad being added it is the device
            // index.
            queue_.push_back({Queued::Kind::PadRemoved, event.cdevice.which, {}, 0});
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::string control = PadButtonControlName(event.cbutton.button);
            if (control.empty()) return;
            queue_.push_back({Queued::Kind::PadControl, event.cbutton.which, control,
                              event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f});
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto axis = PadAxisControl(event.caxis.axis, event.caxis.value);
            if (!axis) return;
            queue_.push_back({Queued::Kind::PadControl, event.caxis.which, axis->first, axis->second});
            return;
        }
        default: return;
    }
}

void InputSystem::FeedControl(int deviceId, std::string control, float value) {
    queue_.push_back({Queued::Kind::Control, deviceId, std::move(control), value});
}

std::vector<const InputDevice*> InputSystem::gamepads() const {
    std::vector<const InputDevice*> pads;
    for (const auto& device : devices_) {
        if (device->kind() == DeviceKind::Gamepad) pads.push_back(device.get());
    }
    return pads;
}

const InputDevice* InputSystem::currentGamepad() const {
    const InputDevice* current = FindDevice(currentPad_);
    if (current != nullptr) return current;
    const auto pads = gamepads();
    // A current id of 0 matches no device. Gamepads are appended as they connect, so the last one
    // is the newest.
    return pads.empty() ? nullptr : pads.back();
}

const InputDevice* InputSystem::FindDevice(int id) const {
    for (const auto& device : devices_) {
        if (device->id() == id) return device.get();
    }
    return nullptr;
}

InputDevice* InputSystem::Mutable(int id) { return const_cast<InputDevice*>(FindDevice(id)); }

bool InputSystem::Rumble(float low, float high, float seconds) {
    const InputDevice* pad = currentGamepad();
    if (pad == nullptr) return false;
    // pads_ is keyed by instance id, so the controller is found by searching for the device id. A
    // strength of 0.5 becomes 32767, and 0.25 seconds become 250 ms; values out of range are
    // clamped first.
    for (auto& [instance, entry] : pads_) {
        if (entry.first != pad->id()) continue;
        const auto strength = [](float s) { return static_cast<Uint16>(std::clamp(s, 0.0f, 1.0f) * 65535.0f); };
        const auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
        return SDL_GameControllerRumble(entry.second, strength(low), strength(high), ms) == 0;
    }
    return false;
}

void InputSystem::Enlist(InputAction* action) {
    // The binary search relies on the list being sorted by serial, and inserting at its result
    // keeps it so. An action already listed is not added twice.
    const auto at =
        std::lower_bound(enabled_.begin(), enabled_.end(), action,
                         [](const InputAction* a, const InputAction* b) { return a->serial_ < b->serial_; });
    if (at == enabled_.end() || *at != action) enabled_.insert(at, action);
}

void InputSystem::Drop(InputAction* action) { std::erase(enabled_, action); }

void InputSystem::OnPhase(Phase phase, World&) {
    if (phase != Phase::Input) return;
    // SDL's events are taken before the queue is drained, so they count in this same frame.
    if (pollsSdl_ && sdlReady_) TakeSdlEvents();
    TakeQueue();
    FollowPointer();
}

void InputSystem::TakeSdlEvents() {
    // This empties SDL's queue of events of every type, including those Feed ignores, so nothing
    // else can read them afterwards.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Feed(event);
}

namespace {
// "leftStick" for "leftStick/x": the two axes of one stick are one control to the actions.
std::string_view StickOf(const std::string& control) {
    // Any other control gives an empty view, which TakeQueue reads as "not a stick axis".
    const bool axis = control.ends_with("/x") || control.ends_with("/y");
    return axis ? std::string_view(control).substr(0, control.size() - 2) : std::string_view{};
}
}  // namespace

void InputSystem::TakeQueue() {
    std::set<std::pair<int, std::string>> moved;
    bool changed = false;
    DeviceKind kind = DeviceKind::Keyboard;
    while (!queue_.empty()) {
        // A refused item stays at the front and holds back everything behind it, so the order of
        // events is kept. The next frame starts with an empty set of moved controls and takes it
        // then.
        if (!Apply(queue_.front(), moved, changed)) break;
        const Queued done = std::move(queue_.front());
        queue_.pop_front();
        // A gamepad item carries an instance id, which FindDevice would mistake for a device id.
        if (done.kind == Queued::Kind::PadControl) {
            kind = DeviceKind::Gamepad;
        } else if (const InputDevice* device = FindDevice(done.device)) {
            kind = device->kind();
        }
        // A stick moved on both axes is heard once, at its new place, not half-way.
        const bool otherAxisFollows = !queue_.empty() && queue_.front().kind == done.kind &&
                                      queue_.front().device == done.device && !StickOf(done.control).empty() &&
                                      StickOf(queue_.front().control) == StickOf(done.control);
        if (changed && !otherAxisFollows) {
            EvaluateActions(kind);
            changed = false;
        }
    }
    // A change can still be pending here when the stick move it was waiting for was refused above.
    if (changed) EvaluateActions(kind);
}

// False when the item must wait for the next frame: a second press or release of one control.
bool InputSystem::Apply(const Queued& item, std::set<std::pair<int, std::string>>& moved, bool& changed) {
    int deviceId = item.device;
    switch (item.kind) {
        case Queued::Kind::PadAdded: AddPad(item.device); return true;
        case Queued::Kind::PadRemoved: RemovePad(item.device); return true;
        case Queued::Kind::PadControl: {
            const auto pad = pads_.find(item.device);
            // Input for a gamepad that is not open is dropped: true tells the caller the item is
            // done with.
            if (pad == pads_.end()) return true;
            deviceId = pad->second.first;
            break;
        }
        case Queued::Kind::Control: break;
    }
    InputDevice* device = Mutable(deviceId);
    if (device == nullptr) return true;
    const float before = device->Get(item.control);
    if (IsButtonTransition(before, item.value)) {
        // The check comes before Set, so a refused item leaves the value untouched. With a press
        // and a release of one key queued together, the press enters the set and is applied, and
        // the release finds its entry there and waits.
        if (!moved.insert({deviceId, item.control}).second) return false;
    }
    if (device->Set(item.control, item.value)) {
        // Only an actual change of value makes a gamepad the current one.
        if (device->kind() == DeviceKind::Gamepad) currentPad_ = device->id();
        changed = true;
    }
    return true;
}

void InputSystem::EvaluateActions(DeviceKind kind) {
    // A handler may enable or disable actions: the list is walked as it stood.
    const std::vector<InputAction*> actions = enabled_;
    for (InputAction* action : actions) {
        if (!action->Hears(kind)) continue;
        if (std::find(enabled_.begin(), enabled_.end(), action) != enabled_.end()) action->Evaluate(devices_);
    }
}

// The mouse is the pointer: its moves are what the pointer system took this frame.
void InputSystem::FollowPointer() {
    InputDevice& mouse = *devices_[1];
    const Pointer& pointer = world_.Get<PointerSystem>().pointer();
    const Vec2 delta = pointer.present ? pointer.delta : Vec2{};
    // One more pass runs after the movement ends, so the actions hear the delta return to 0.
    // Deltas of 3, 0 and 0 are heard in the first two frames, and the third returns here.
    if (!mouseMoved_ && delta == Vec2{}) return;
    mouseMoved_ = delta != Vec2{};
    mouse.Set("delta/x", delta.x);
    mouse.Set("delta/y", delta.y);
    mouse.Set("position/x", pointer.position.x);
    mouse.Set("position/y", pointer.position.y);
    EvaluateActions(DeviceKind::Mouse);
}

void InputSystem::AddPad(int deviceIndex) {
    if (!sdlReady_ || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // The device index shifts as gamepads come and go; the instance id stays with this connection,
    // so it is the key.
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.contains(instance)) {
        // SDL counts how often a controller is opened, so this close only undoes the open above
        // and the first handle stays usable.
        SDL_GameControllerClose(controller);  // heard twice (at start-up SDL tells of every pad)
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    const int id = nextDeviceId_++;
    devices_.push_back(std::make_unique<InputDevice>(id, DeviceKind::Gamepad, name != nullptr ? name : "Gamepad",
                                                     std::string(GamepadClass(SDL_GameControllerGetType(controller)))));
    // The gamepad is fully registered before listeners are told, so they can already find it as
    // the current one.
    pads_[instance] = {id, controller};
    currentPad_ = id;
    Log::Info("Gamepad connected: " + devices_.back()->name());
    deviceChange.Invoke(*devices_.back(), DeviceChange::Added);
}

void InputSystem::RemovePad(int instanceId) {
    const auto pad = pads_.find(instanceId);
    if (pad == pads_.end()) return;
    // The id is copied out first, because erasing the entry invalidates the iterator.
    const int id = pad->second.first;
    SDL_GameControllerClose(pad->second.second);
    pads_.erase(pad);
    const auto at = std::find_if(devices_.begin(), devices_.end(), [&](const auto& d) { return d->id() == id; });
    if (at == devices_.end()) return;
    // The device leaves the list, so the actions no longer read it, but it is kept alive here
    // until the listeners have been given it.
    std::unique_ptr<InputDevice> gone = std::move(*at);
    devices_.erase(at);
    // With no current id, currentGamepad falls back to the newest gamepad left.
    if (currentPad_ == id) currentPad_ = 0;
    // Whatever it held lets go.
    EvaluateActions(DeviceKind::Gamepad);
    Log::Info("Gamepad disconnected: " + gone->name());
    deviceChange.Invoke(*gone, DeviceChange::Removed);
}

}  // namespace platform
