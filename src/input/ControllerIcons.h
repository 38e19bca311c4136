#pragma once
// Which kind of controller the player is using (an Xbox-, Switch- or PlayStation-style gamepad,
// or the keyboard), worked out again on every device change, on the first key after gamepad use
// and on the first gamepad input after keyboard use, and the button names and icons the prompts
// show for that kind. Every detection is announced (whether or not the kind changed).
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

class ControllerInput;
namespace platform {
class InputDevice;
}

class ControllerIcons : public platform::Component {
public:
    enum ControllerType : int { Xbox = 0, Switch = 1, Playstation = 2, Keyboard = 3, Any = 4 };
    enum ControllerInputType : int { Throw_Select = 0, Back = 1, Quickthrow = 2, Move = 3, None = 4 };

    struct ControlInput {
        std::string name;  // the button's name as the player reads it
        std::string icon;  // the name of the drawn icon; empty for none
        bool operator==(const ControlInput&) const = default;
    };
    struct ControllerConfig {
        ControllerType controllerType = Xbox;
        ControlInput Throw_Select, Back, Quickthrow, Movement;
    };

    // One per kind, at the index of the kind's value (Xbox, Switch, Playstation, Keyboard).
    std::array<ControllerConfig, 4> ControllerConfigs = DefaultConfigs();
    ControllerType currentMainController = Xbox;
    bool isGamePad = false;

    static platform::WorldLocal<ControllerIcons*> Instance;

    ControllerIcons();
    ~ControllerIcons() override;

    // Static reads answer the keyboard and an empty prompt while there is no instance.
    static ControllerType CurrentMainController();
    static bool IsGamePad();
    static ControlInput GetCurrentController(ControllerInputType controllerInputType);
    // Raised after every detection.
    static platform::Event<>& onCIconsUpdate();

    void SetControllerType(ControllerType typeToCheck);
    // The kind of a gamepad by its device class (from SDL's controller type), then by its name;
    // `current` when neither tells.
    static ControllerType Classify(std::string_view deviceClass, std::string_view name, ControllerType current);
    static std::array<ControllerConfig, 4> DefaultConfigs();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ControllerInput> gameContollerInput;
    platform::Connection deviceChanged_, keyboardActive_, gamePadActive_;
};
