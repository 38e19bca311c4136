/*
 * Tracks which kind of controller the player is using and supplies the matching button names and
 * icons. Device changes, key presses and pad input all lead to SetControllerType, which settles
 * the type, updates isGamePad and then announces the result through an event owned by the world.
 * Static queries read the published instance and fall back to the keyboard type, false or an empty
 * input when there is none. Awake has to create the input object before OnEnable can connect to
 * it.
 */
#include "input/ControllerIcons.h"

#include <algorithm>
#include <cctype>

#include "input/ControllerInput.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"

platform::WorldLocal<ControllerIcons*> ControllerIcons::Instance;

namespace {

// The world's announcement of detections, kept apart from any one instance.
class ControllerIconsEvent : public platform::System {
public:
    explicit ControllerIconsEvent(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}
    platform::Event<> updated;
};

// Only the name is lowered, so the word must be given in lower case.
bool ContainsWord(std::string_view name, std::string_view word) {
    std::string lower(name);
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which bytes outside ASCII can give.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

}  // namespace

ControllerIcons::ControllerIcons() = default;
ControllerIcons::~ControllerIcons() = default;

// GetCurrentController indexes this table by the numeric value of the type, so the entries must
// stay in the order of the enum.
std::array<ControllerIcons::ControllerConfig, 4> ControllerIcons::DefaultConfigs() {
    // The Switch pad's south button is printed B: buttons are named by where they sit.
    return {{{Xbox, {"A", "pad-south"}, {"B", "pad-east"}, {"X", "pad-west"}, {"Left stick", "pad-stick"}},
             {Switch, {"B", "pad-south"}, {"A", "pad-east"}, {"Y", "pad-west"}, {"Left stick", "pad-stick"}},
             {Playstation,
              {"Cross", "pad-south"},
              {"Circle", "pad-east"},
              {"Square", "pad-west"},
              {"Left stick", "pad-stick"}},
             {Keyboard,
              {"Space", "key-space"},
              {"Backspace", "key-backspace"},
              {"Space", "key-space"},
              {"Arrow keys", "key-arrows"}}}};
}

platform::Event<>& ControllerIcons::onCIconsUpdate() {
    return platform::World::Current().Get<ControllerIconsEvent>().updated;
}

ControllerIcons::ControllerType ControllerIcons::CurrentMainController() {
    return Instance != nullptr ? Instance->currentMainController : Keyboard;
}

bool ControllerIcons::IsGamePad() { return Instance != nullptr && Instance->isGamePad; }

ControllerIcons::ControlInput ControllerIcons::GetCurrentController(ControllerInputType controllerInputType) {
    if (Instance == nullptr || controllerInputType == None) return {};
    // The clamp keeps a type without a table entry from reading outside the array; it takes the
    // nearest end instead.
    const int kind = std::clamp(static_cast<int>(Instance->currentMainController), 0, 3);
    const ControllerConfig& config = Instance->ControllerConfigs[static_cast<std::size_t>(kind)];
    switch (controllerInputType) {
        case Throw_Select: return config.Throw_Select;
        case Back: return config.Back;
        case Quickthrow: return config.Quickthrow;
        case Move: return config.Movement;
        default: return {};
    }
}

// The device class decides first and the name is searched only if no class matches. A pad of
// another class named "Xbox Wireless" gives Xbox; one with no known word keeps the current type.
ControllerIcons::ControllerType ControllerIcons::Classify(std::string_view deviceClass, std::string_view name,
                                                          ControllerType current) {
    if (deviceClass == platform::kXInputClass) return Xbox;
    if (deviceClass == platform::kDualShockClass) return Playstation;
    if (deviceClass == platform::kSwitchProClass) return Switch;
    // Names as pads give them: "Nintendo Switch Pro Controller", "Joy-Con (L)", "Xbox Wireless".
    if (ContainsWord(name, "switch") || ContainsWord(name, "joycon") || ContainsWord(name, "joy-con")) return Switch;
    if (ContainsWord(name, "xbox")) return Xbox;
    return current;
}

// Only Keyboard is taken as given. For other values the connected pad decides, so passing Xbox
// with a Switch pad in use gives Switch. With no pad, Any falls back to Keyboard and the rest
// leave the type unchanged.
void ControllerIcons::SetControllerType(ControllerType typeToCheck) {
    if (typeToCheck == Keyboard) {
        currentMainController = Keyboard;
    } else {
        const platform::InputDevice* pad = platform::InputSystem::Current().currentGamepad();
        if (pad == nullptr) {
            if (typeToCheck == Any) currentMainController = Keyboard;
        } else {
            currentMainController = Classify(pad->deviceClass(), pad->name(), currentMainController);
        }
    }
    isGamePad =
        currentMainController == Xbox || currentMainController == Switch || currentMainController == Playstation;
    // Comes last so that listeners read the new type and flag. It fires on each call, even when
    // the type stays the same.
    onCIconsUpdate().Invoke();
}

void ControllerIcons::Awake() {
    Instance = this;
    gameContollerInput = std::make_unique<ControllerInput>();
    SetControllerType(Any);
}

void ControllerIcons::OnEnable() {
    if (!gameContollerInput) return;
    // Any makes this a fresh detection, so losing the last pad returns the icons to the keyboard.
    deviceChanged_ = gameContollerInput->deviceChange().Connect(
        [this](const platform::InputDevice&, platform::DeviceChange) { SetControllerType(Any); });
    keyboardActive_ = gameContollerInput->Listeners().KeyboardActive.performed.Connect([this](const auto&) {
        // The check stops each further key press from announcing an update again.
        if (currentMainController != Keyboard) SetControllerType(Keyboard);
    });
    gamePadActive_ = gameContollerInput->Listeners().GamePad.performed.Connect([this](const auto&) {
        // Xbox here only asks for detection of the current pad, and only when no pad type is set
        // yet.
        if (currentMainController == Keyboard || currentMainController == Any) SetControllerType(Xbox);
    });
    gameContollerInput->Listeners().Enable();
}

void ControllerIcons::OnDisable() {
    // The handlers capture this, and OnEnable connects them anew, so they are dropped whenever the
    // component is disabled.
    deviceChanged_.Disconnect();
    keyboardActive_.Disconnect();
    gamePadActive_.Disconnect();
    if (gameContollerInput) gameContollerInput->Listeners().Disable();
}

void ControllerIcons::OnDestroy() {
    // An instance that has since replaced this one stays published.
    if (Instance == this) Instance = nullptr;
}
