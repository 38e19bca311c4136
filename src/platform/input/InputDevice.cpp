/*
 * Keeps the current value of each control of one device in a map keyed by plain control names, and
 * answers reads of plain and composed controls from it. Set writes one entry. Read splits a
 * control at its first slash and, by device kind, either fetches one value or builds a 2-D value
 * from axis entries or d-pad buttons. A control that was never set reads as 0, so no list of
 * controls has to be declared first.
 */
#include "platform/input/InputDevice.h"

#include <algorithm>

namespace platform {

namespace {
constexpr std::string_view kDirections[] = {"up", "down", "left", "right"};

bool IsDirection(std::string_view part) {
    return std::find(std::begin(kDirections), std::end(kDirections), part) != std::end(kDirections);
}

// The component of a 2-D value towards one direction, 0 when it points away.
float Towards(Vec2 v, std::string_view direction) {
    // A value of (-0.5, 0.25) gives left 0.5, up 0.25, and 0 for right and down. Right is the
    // fall-through, so the caller checks the name with IsDirection first.
    if (direction == "up") return std::max(0.0f, v.y);
    if (direction == "down") return std::max(0.0f, -v.y);
    if (direction == "left") return std::max(0.0f, -v.x);
    return std::max(0.0f, v.x);
}

bool IsStick(std::string_view control) { return control == "leftStick" || control == "rightStick"; }
}  // namespace

InputDevice::InputDevice(int id, DeviceKind kind, std::string name, std::string deviceClass)
    : id_(id), kind_(kind), name_(std::move(name)), deviceClass_(std::move(deviceClass)) {}

bool InputDevice::MatchesLayout(std::string_view layout) const {
    if (layout == deviceClass_) return true;
    switch (kind_) {
        case DeviceKind::Keyboard: return layout == "Keyboard";
        case DeviceKind::Mouse: return layout == "Mouse" || layout == "Pointer";
        case DeviceKind::Gamepad: return layout == "Gamepad";
    }
    return false;
}

bool InputDevice::Set(const std::string& control, float value) {
    // A control heard for the first time at 0 counts as unchanged, since Get already answered 0
    // for it.
    auto [it, added] = values_.try_emplace(control, value);
    if (added) return value != 0.0f;
    if (it->second == value) return false;
    it->second = value;
    return true;
}

float InputDevice::Get(std::string_view control) const {
    auto it = values_.find(control);
    return it == values_.end() ? 0.0f : it->second;
}

bool InputDevice::AnyPressed() const {
    return std::any_of(values_.begin(), values_.end(), [](const auto& entry) {
        // Sticks and triggers are not keys or buttons.
        return entry.first.find('/') == std::string::npos && entry.second >= 0.5f;
    });
}

std::optional<Vec2> InputDevice::ReadStick(std::string_view stick, std::string_view part) const {
    const std::string base(stick);
    const Vec2 v{Get(base + "/x"), Get(base + "/y")};
    if (part.empty()) return v;
    // One axis or direction comes back in x with y at 0. With x at -0.5, "x" gives -0.5 while
    // "left" gives 0.5.
    if (part == "x") return Vec2{v.x, 0};
    if (part == "y") return Vec2{v.y, 0};
    if (IsDirection(part)) return Vec2{Towards(v, part), 0};
    return std::nullopt;
}

std::optional<Vec2> InputDevice::Read(std::string_view control) const {
    const auto slash = control.find('/');
    const std::string_view head = control.substr(0, slash);
    // "leftStick/up" splits into "leftStick" and "up". Without a slash the head is the whole
    // control and the part is empty, which asks for the 2-D value.
    const std::string_view part = slash == std::string_view::npos ? std::string_view{} : control.substr(slash + 1);
    switch (kind_) {
        case DeviceKind::Keyboard:
            if (control == "anyKey") return Vec2{AnyPressed() ? 1.0f : 0.0f, 0};
            // A key name is not checked here: an unknown one reads as 0, not as none.
            return Vec2{Get(control), 0};
        case DeviceKind::Mouse:
            if (head == "delta" || head == "position") return ReadStick(head, part);
            return std::nullopt;
        case DeviceKind::Gamepad:
            if (IsStick(head)) return ReadStick(head, part);
            if (head == "dpad") {
                // Opposite directions cancel out, and a diagonal is not normalised: up and right
                // together give (1, 1).
                const Vec2 v{Get("dpad/right") - Get("dpad/left"), Get("dpad/up") - Get("dpad/down")};
                if (part.empty()) return v;
                if (IsDirection(part)) return Vec2{Get(control), 0};
                return std::nullopt;
            }
            return Vec2{Get(control), 0};
    }
    return std::nullopt;
}

std::optional<ControlPath> ControlPath::Parse(std::string_view text) {
    if (text.size() < 4 || text.front() != '<') return std::nullopt;
    const auto close = text.find('>');
    // Both the layout and the control must be non-empty. In "<Gamepad>/leftStick/up" the bracket
    // closes at index 8, so the layout is the 7 characters from index 1 and the control starts at
    // index 10.
    if (close == std::string_view::npos || close == 1 || close + 2 >= text.size() || text[close + 1] != '/')
        return std::nullopt;
    return ControlPath{std::string(text.substr(1, close - 1)), std::string(text.substr(close + 2))};
}

}  // namespace platform
