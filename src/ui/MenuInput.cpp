/*
 * Turns presses into navigation commands while the component is enabled. Awake builds the input
 * object, OnEnable wires its actions to the world's Navigation and switches them on, and OnDisable
 * undoes both, so Awake has to run before either. Device changes take their own way, through
 * TellPads.
 */
#include "ui/MenuInput.h"

#include <algorithm>
#include <utility>

#include "input/ControllerInput.h"
#include "platform/input/InputDevice.h"
#include "platform/ui/Navigation.h"
#include "ui/GameGUI.h"

using platform::ui::NavCommand;

MenuInput::MenuInput() = default;
MenuInput::~MenuInput() = default;

void MenuInput::Awake() { input_ = std::make_unique<ControllerInput>(); }

void MenuInput::OnEnable() {
    const ControllerInput::MenuActions& menu = input_->Menu();
    const std::pair<platform::InputAction*, NavCommand> commands[] = {
        {&menu.MenuOptionUp, NavCommand::Up},         {&menu.MenuOptionDown, NavCommand::Down},
        {&menu.MenuOptionLeft, NavCommand::Left},     {&menu.MenuOptionRight, NavCommand::Right},
        {&menu.MenuOptionSelect, NavCommand::Submit}, {&menu.BackButton, NavCommand::Back},
        {&menu.StartButton, NavCommand::Menu},
    };
    for (const auto& [action, command] : commands) {
        // The lambda copies the command, because the table is a local that is gone when a press
        // arrives.
        connections_.push_back(action->performed.Connect(
            [this, command = command](const auto&) { world().Get<platform::ui::Navigation>().Send(command); }));
    }
    connections_.push_back(input_->deviceChange().Connect([this](const auto&, auto) { TellPads(); }));
    menu.Enable();
}

void MenuInput::OnDisable() {
    // OnEnable appends to this list, so keeping the old connections would send each press twice
    // after re-enabling.
    connections_.clear();
    input_->Menu().Disable();
}

void MenuInput::TellPads() const {
    if (_GameGUI == nullptr) return;
    const auto& devices = input_->devices();
    // Asks the whole device list rather than the event, so unplugging one of two pads still
    // reports true.
    _GameGUI->SetGamepadConnected(std::any_of(devices.begin(), devices.end(), [](const auto& device) {
        return device->kind() == platform::DeviceKind::Gamepad;
    }));
}
