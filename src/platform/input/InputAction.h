#pragma once
// Built actions of an action set: each action reads its bindings from the devices and reports
// started, performed and canceled as its controls move, once its map is enabled.
//   Button, or any action with the "Press" interaction: started and performed when the strongest
//     control passes the press point (0.5), canceled when it falls below the release point
//     (three quarters of the press point).
//   Value: started and performed when it leaves zero, performed on every change, canceled at zero.
//   PassThrough: performed on every change, zero included.
// Disabling an action that is under way cancels it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/input/InputActionSetFile.h"
#include "platform/input/InputDevice.h"

namespace platform {

class InputSystem;
class InputActionMap;

class InputAction {
public:
    struct CallbackContext {
        const InputAction& action;
        Vec2 value;
        const InputDevice* device;  // the device of the control that drives the action
        Vec2 ReadValue() const { return value; }
        float ReadFloat() const { return value.x; }
    };
    using Callback = Event<const CallbackContext&>;

    InputAction(InputActionMap& map, const InputActionData& data, std::uint64_t serial);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return data_.name; }
    ActionType type() const { return data_.type; }
    const std::string& expectedControlType() const { return data_.expectedControlType; }
    InputActionMap& actionMap() const { return map_; }
    std::size_t bindingCount() const { return bindings_.size(); }

    bool enabled() const { return enabled_; }
    void Enable();
    void Disable();
    // Started or performed and not canceled since.
    bool InProgress() const { return inProgress_; }
    Vec2 ReadValue() const { return value_; }
    const InputDevice* activeDevice() const { return device_; }
    // Whether a binding of the action reads a device of that kind.
    bool Hears(DeviceKind kind) const { return (heard_ & KindBit(kind)) != 0; }

    Callback started;
    Callback performed;
    Callback canceled;

private:
    friend class InputSystem;
    friend class InputActionMap;

    struct Part {
        ControlPath path;
        std::string direction;
    };
    struct Binding {
        std::optional<ControlPath> path;  // none for a composite
        int compositeMode = 0;            // 0 digital normalised, 1 digital, 2 analog
        std::vector<Part> parts;
        std::vector<InputCall> processors;
        bool press = false;
    };
    struct Reading {
        Vec2 value{};
        float actuation = 0;
        const InputDevice* device = nullptr;
        bool press = false;
    };

    static unsigned KindBit(DeviceKind kind) { return 1u << static_cast<unsigned>(kind); }
    void NoteLayout(const std::string& layout);
    void AddBinding(const InputBindingData& data);
    void AddPart(const InputBindingData& data);
    Reading ReadBinding(const Binding& binding, const std::vector<std::unique_ptr<InputDevice>>& devices) const;
    // Reads every binding and reports what changed.
    void Evaluate(const std::vector<std::unique_ptr<InputDevice>>& devices);
    void Report(Callback& event);

    InputActionMap& map_;
    InputActionData data_;
    std::uint64_t serial_;
    std::vector<Binding> bindings_;
    bool press_ = false;  // the "Press" interaction on the action itself
    unsigned heard_ = 0;  // the device kinds its bindings read, by KindBit
    bool enabled_ = false;
    bool inProgress_ = false;
    Vec2 value_{};
    const InputDevice* device_ = nullptr;
};

class InputActionSet;

class InputActionMap {
public:
    InputActionMap(InputActionSet& set, const InputActionMapData& data);
    const std::string& name() const { return name_; }
    InputActionSet& set() const { return set_; }
    // The action of that name; null when the map has none.
    InputAction* Find(std::string_view action) const;
    // The action of that name, which must exist (a missing one is a fault of the build).
    InputAction& operator[](std::string_view action) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }

private:
    InputActionSet& set_;
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    bool enabled_ = false;
};

// One built instance of an action set, in the input system of the world current at its making.
// Each instance has its own actions: enabling a map of one never touches another.
class InputActionSet {
public:
    explicit InputActionSet(const InputActionSetData& data);
    ~InputActionSet();
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    const std::string& name() const { return name_; }
    InputSystem& system() const { return system_; }
    InputActionMap* FindMap(std::string_view map) const;
    InputActionMap& operator[](std::string_view map) const;
    const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return maps_; }
    // Every action of every map, in map order.
    std::vector<InputAction*> actions() const;
    bool Contains(const InputAction& action) const;
    const std::vector<std::string>& controlSchemes() const { return controlSchemes_; }

    void Enable();
    void Disable();

private:
    InputSystem& system_;
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<std::string> controlSchemes_;
};

}  // namespace platform
