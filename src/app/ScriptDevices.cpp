#include "app/ScriptDevices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace tamo {

namespace {

struct PadLook {
    const char* name;
    Uint16 vendor, product;
};

// What SDL is told of each kind: the vendor and product of a common pad of that kind, from
// which it works out the controller type, and the name such a pad gives.
PadLook LookOf(PadKind kind) {
    switch (kind) {
        case PadKind::Xbox: return {"Xbox 360 Controller", 0x045e, 0x028e};
        case PadKind::PlayStation: return {"PS4 Controller", 0x054c, 0x09cc};
        case PadKind::Switch: return {"Nintendo Switch Pro Controller", 0x057e, 0x2009};
        case PadKind::Generic: break;
    }
    return {"Virtual Gamepad", 0, 0};
}

int SDLCALL Rumble(void*, Uint16 low, Uint16 high) {
    platform::Log::Debug("virtual pad rumble: " + std::to_string(low) + " " + std::to_string(high));
    return 0;
}

// SDL's database maps a real pad of that vendor and product (its d-pad on a hat, its buttons in
// its own order); the virtual pad has SDL's buttons and axes in SDL's order instead.
void MapInButtonOrder(int deviceIndex, const char* name) {
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    const std::string mapping = std::string(guid) + "," + name +
                                ",a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
                                "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,"
                                "leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,";
    if (SDL_GameControllerAddMapping(mapping.c_str()) < 0)
        platform::Log::Warning(std::string("The virtual pad keeps SDL's own mapping: ") + SDL_GetError());
}

Sint16 Axis(float v) { return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); }

// The SDL value the game read as `v`: rounded, so it reads back as the same float.
Sint16 RecordedAxis(int sdlAxis, float v) {
    const bool upIsNegative = sdlAxis == SDL_CONTROLLER_AXIS_LEFTY || sdlAxis == SDL_CONTROLLER_AXIS_RIGHTY;
    return static_cast<Sint16>(std::lround(std::clamp(upIsNegative ? -v : v, -1.0f, 1.0f) * 32767.0));
}

}  // namespace

ScriptDevices::~ScriptDevices() {
    if (pad_ != nullptr) Disconnect();
}

void ScriptDevices::PushKey(int sdlKeycode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.timestamp = SDL_GetTicks();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sdlKeycode;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKeycode);
    SDL_PushEvent(&event);
}

std::optional<std::string> ScriptDevices::Connect(PadKind kind) {
    if (pad_ != nullptr) return std::string("a pad is connected already");
    const PadLook look = LookOf(kind);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = look.vendor;
    desc.product_id = look.product;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = look.name;
    desc.Rumble = Rumble;
    // The pad keeps SDL's game controllers open for as long as it is there, whoever else lets go.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return std::string("SDL's gamepads cannot be used: ") + SDL_GetError();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return std::string("no virtual pad could be made: ") + SDL_GetError();
    }
    MapInButtonOrder(index, look.name);
    pad_ = SDL_JoystickOpen(index);
    if (pad_ == nullptr) {
        SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return std::string("the virtual pad could not be opened: ") + SDL_GetError();
    }
    instance_ = SDL_JoystickInstanceID(pad_);
    // Triggers rest at their lowest, not half-way.
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    return std::nullopt;
}

std::optional<std::string> ScriptDevices::Disconnect() {
    if (pad_ == nullptr) return std::string("no pad is connected");
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instance_) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    instance_ = -1;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return std::nullopt;
}

void ScriptDevices::SetButton(int sdlButton, bool down) {
    if (pad_ != nullptr) SDL_JoystickSetVirtualButton(pad_, sdlButton, down ? 1 : 0);
}

void ScriptDevices::SetStick(float x, float y) {
    if (pad_ == nullptr) return;
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, Axis(x));
    // SDL's stick y grows downwards.
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, Axis(-y));
}

void ScriptDevices::PushButton(int sdlButton, bool down) const {
    if (pad_ == nullptr) return;
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.timestamp = SDL_GetTicks();
    event.cbutton.which = instance_;
    event.cbutton.button = static_cast<Uint8>(sdlButton);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void ScriptDevices::PushAxis(int sdlAxis, float value) const {
    if (pad_ == nullptr) return;
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.timestamp = SDL_GetTicks();
    event.caxis.which = instance_;
    event.caxis.axis = static_cast<Uint8>(sdlAxis);
    event.caxis.value = RecordedAxis(sdlAxis, value);
    SDL_PushEvent(&event);
}

}  // namespace tamo
