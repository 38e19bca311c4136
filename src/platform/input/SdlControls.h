#pragma once
// How SDL's keys, game-controller buttons and axes are named as controls of the action service.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// SDLK_UP -> "upArrow", SDLK_RETURN -> "enter", SDLK_z -> "z"; other keys by SDL's own name.
std::string KeyControlName(int sdlKeycode);
// SDL_CONTROLLER_BUTTON_A -> "buttonSouth"; "" for a button the service does not name.
std::string PadButtonControlName(int sdlButton);
// An axis value from SDL (-32768..32767) as a control and its value: "leftStick/y" pointing up
// is positive, a trigger runs 0..1. None for an axis the service does not name.
std::optional<std::pair<std::string, float>> PadAxisControl(int sdlAxis, int value);
// The device class of a gamepad of that SDL controller type.
std::string_view GamepadClass(int sdlControllerType);

}  // namespace platform
