#pragma once
// The keyboard and the gamepad of a script: keys go into SDL's event queue as a keyboard would
// put them there, and the gamepad is SDL's own virtual joystick, so the game hears both through
// the same path as real devices. The pad belongs to the world: it stays from one script line
// to the next and goes with the world.
#include <optional>
#include <string>

#include "app/Script.h"
#include "platform/scene/World.h"

struct _SDL_Joystick;

namespace tamo {

class ScriptDevices : public platform::System {
public:
    explicit ScriptDevices(platform::World&) {}
    ~ScriptDevices() override;
    void OnPhase(platform::Phase, platform::World&) override {}
    ScriptDevices(const ScriptDevices&) = delete;
    ScriptDevices& operator=(const ScriptDevices&) = delete;

    static void PushKey(int sdlKeycode, bool down);
    // The reason when no pad can be made (or one is connected already).
    std::optional<std::string> Connect(PadKind kind);
    std::optional<std::string> Disconnect();
    bool connected() const { return pad_ != nullptr; }
    void SetButton(int sdlButton, bool down);
    // x right, y up, each -1..1.
    void SetStick(float x, float y);
    // A recorded game's button or stick axis, put into SDL's queue as the pad's own event, so a
    // press and release heard in one frame are both heard again. `value` is as the game reads
    // it (-1..1, y up).
    void PushButton(int sdlButton, bool down) const;
    void PushAxis(int sdlAxis, float value) const;

private:
    _SDL_Joystick* pad_ = nullptr;
    int instance_ = -1;
};

}  // namespace tamo
