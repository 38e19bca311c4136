#pragma once
// The input-action service of one world: the devices (the keyboard and the mouse always, the
// gamepads as they come and go), what their controls read now, and the enabled actions, which
// hear every change in the order their sets were made. SDL keyboard and game-controller events
// are its input: fed by the window, or taken from SDL's queue by the system itself in runs
// without one. As with the pointer, a press and a release of one control never share a frame.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/InputDevice.h"
#include "platform/scene/World.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

class InputAction;

enum class DeviceChange { Added, Removed };

class InputSystem : public System {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;

    static InputSystem& Current() { return World::Current().Get<InputSystem>(); }

    // Opens SDL's game controllers (with its own mapping database); with `pollEvents` the
    // system takes SDL's events itself each frame (no window is there to). False, with the
    // reason logged, when SDL cannot.
    bool UseSdl(bool pollEvents);
    // One SDL event; those that are not keys or game controllers are ignored.
    void Feed(const SDL_Event& event);
    // One control of one device, as an event would set it (for a device without SDL).
    void FeedControl(int deviceId, std::string control, float value);

    const std::vector<std::unique_ptr<InputDevice>>& devices() const { return devices_; }
    const InputDevice& keyboard() const { return *devices_[0]; }
    const InputDevice& mouse() const { return *devices_[1]; }
    std::vector<const InputDevice*> gamepads() const;
    // The gamepad used or plugged in last; null without one.
    const InputDevice* currentGamepad() const;
    const InputDevice* FindDevice(int id) const;

    // A short rumble of the current gamepad (strengths 0..1); false without a gamepad that can.
    bool Rumble(float low, float high, float seconds);

    // A device came or went (after the actions have seen it).
    Event<const InputDevice&, DeviceChange> deviceChange;

    void OnPhase(Phase phase, World& world) override;

    // For the actions: order numbers, and the list of enabled ones.
    std::uint64_t NextSerial() { return ++serial_; }
    void Enlist(InputAction* action);
    void Drop(InputAction* action);

private:
    struct Queued {
        // A pad's control names the pad by its SDL instance id: the pad may still be on its way in.
        enum class Kind { Control, PadControl, PadAdded, PadRemoved } kind = Kind::Control;
        int device = 0;  // a device id; the SDL instance id, or the device index of a pad coming in
        std::string control;
        float value = 0;
    };

    void TakeSdlEvents();
    void TakeQueue();
    // Sets `changed` when a control took a new value.
    bool Apply(const Queued& item, std::set<std::pair<int, std::string>>& moved, bool& changed);
    // The actions that read devices of that kind hear what changed.
    void FollowPointer();
    void AddPad(int deviceIndex);
    void RemovePad(int instanceId);
    void EvaluateActions(DeviceKind kind);
    InputDevice* Mutable(int id);

    World& world_;
    std::vector<std::unique_ptr<InputDevice>> devices_;
    std::deque<Queued> queue_;
    std::vector<InputAction*> enabled_;  // in serial order
    std::uint64_t serial_ = 0;
    int nextDeviceId_ = 3;
    int currentPad_ = 0;
    std::map<int, std::pair<int, _SDL_GameController*>> pads_;  // SDL instance id -> device id, controller
    bool sdlReady_ = false;
    bool pollsSdl_ = false;
    bool mouseMoved_ = false;
};

}  // namespace platform
