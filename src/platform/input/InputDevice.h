#pragma once
// One input device the action service knows: the keyboard, the mouse (the pointer) or a gamepad,
// with the current value of each of its controls. Controls are named as control paths name them
// ("buttonSouth", "dpad/up", "leftStick", "leftStick/up", "space", "anyKey", "delta"); a stick or
// the d-pad reads as a 2-D value, a button or a key as 0 or 1 in x.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

enum class DeviceKind { Keyboard, Mouse, Gamepad };

// The device classes a gamepad can have beyond the plain "Gamepad" layout.
inline constexpr std::string_view kXInputClass = "XInputController";
inline constexpr std::string_view kDualShockClass = "DualShockGamepad";
inline constexpr std::string_view kSwitchProClass = "SwitchProControllerHID";
inline constexpr std::string_view kGamepadClass = "Gamepad";

class InputDevice {
public:
    InputDevice(int id, DeviceKind kind, std::string name, std::string deviceClass);

    int id() const { return id_; }
    DeviceKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    // The most specific layout of the device ("XInputController", "Keyboard", ...).
    const std::string& deviceClass() const { return deviceClass_; }

    // Whether a path's "<Layout>" names this device: its own class, or a layout it belongs to
    // ("Gamepad" for every gamepad, "Pointer" for the mouse).
    bool MatchesLayout(std::string_view layout) const;
    // The value of a control; none when the device has no such control.
    std::optional<Vec2> Read(std::string_view control) const;

    // Sets one plain control ("buttonSouth", "leftStick/x", "space"); answers whether it changed.
    bool Set(const std::string& control, float value);
    float Get(std::string_view control) const;
    // Any key (or, on a gamepad, any button) is down.
    bool AnyPressed() const;

private:
    std::optional<Vec2> ReadStick(std::string_view stick, std::string_view part) const;

    int id_;
    DeviceKind kind_;
    std::string name_;
    std::string deviceClass_;
    std::map<std::string, float, std::less<>> values_;
};

// "<Gamepad>/leftStick/up" -> layout "Gamepad", control "leftStick/up".
struct ControlPath {
    std::string layout;
    std::string control;
    static std::optional<ControlPath> Parse(std::string_view text);
};

}  // namespace platform
