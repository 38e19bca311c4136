/*
 * Translates SDL keycodes, controller buttons, axis readings and controller types into the control
 * names, values and device classes the input code works with. The functions are independent and
 * keep no state, so they can be called in any order. They differ on input they do not list: a key
 * still gets a name, a button gives an empty string, an axis gives no value, and a controller type
 * falls back to kGamepadClass.
 */
#include "platform/input/SdlControls.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/input/InputDevice.h"

namespace platform {

std::string KeyControlName(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_UP: return "upArrow";
        case SDLK_DOWN: return "downArrow";
        case SDLK_LEFT: return "leftArrow";
        case SDLK_RIGHT: return "rightArrow";
        // Both enter keys share one name, so a binding cannot tell the keypad's from the main one.
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "enter";
        case SDLK_SPACE: return "space";
        case SDLK_ESCAPE: return "escape";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_TAB: return "tab";
        default: break;
    }
    // SDL's codes for letters and digits are their ASCII values, so the code itself is the
    // character: SDLK_7 is '7' and gives "digit7".
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return std::string(1, static_cast<char>(sdlKeycode));
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return "digit" + std::string(1, static_cast<char>(sdlKeycode));
    std::string name = SDL_GetKeyName(sdlKeycode);
    // Dropping the spaces and lowering the first letter turns SDL's "Left Shift" into "leftShift".
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    // SDL returns an empty name for a key it cannot name; the number keeps such keys distinct, and
    // past this line name[0] is a real character.
    if (name.empty()) return "key" + std::to_string(sdlKeycode);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII names can be.
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

std::string PadButtonControlName(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return "buttonSouth";
        case SDL_CONTROLLER_BUTTON_B: return "buttonEast";
        case SDL_CONTROLLER_BUTTON_X: return "buttonWest";
        case SDL_CONTROLLER_BUTTON_Y: return "buttonNorth";
        case SDL_CONTROLLER_BUTTON_BACK: return "select";
        case SDL_CONTROLLER_BUTTON_START: return "start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightStickPress";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad/right";
        default: return {};
    }
}

std::optional<std::pair<std::string, float>> PadAxisControl(int sdlAxis, int value) {
    // The negative side reaches one step further, so -32768 / 32767 falls just below -1 and is
    // clamped to it.
    const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    switch (sdlAxis) {
        // SDL's stick y grows downwards; the service's grows upwards.
        case SDL_CONTROLLER_AXIS_LEFTX: return std::pair{std::string("leftStick/x"), v};
        case SDL_CONTROLLER_AXIS_LEFTY: return std::pair{std::string("leftStick/y"), -v};
        case SDL_CONTROLLER_AXIS_RIGHTX: return std::pair{std::string("rightStick/x"), v};
        case SDL_CONTROLLER_AXIS_RIGHTY: return std::pair{std::string("rightStick/y"), -v};
        // A trigger has no negative side, so a reading below zero counts as released.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return std::pair{std::string("leftTrigger"), std::max(0.0f, v)};
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return std::pair{std::string("rightTrigger"), std::max(0.0f, v)};
        default: return std::nullopt;
    }
}

std::string_view GamepadClass(int sdlControllerType) {
    switch (sdlControllerType) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return kXInputClass;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return kDualShockClass;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return kSwitchProClass;
        default: return kGamepadClass;
    }
}

}  // namespace platform
