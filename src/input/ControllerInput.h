#pragma once
// The game's action set "ControllerInput" (data/input/ControllerInput.json), built anew for each
// component that listens, so enabling a map in one never touches another. Its three maps are
// reached by name with one accessor per action; menus listen to the Menu map's actions
// ("StartButton", "BackButton", "MenuOptionUp" ... "MenuOptionSelect").
#include <memory>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"

class ControllerInput {
public:
    using Action = platform::InputAction;

    struct GameplayActions {
        platform::InputActionMap& map;
        Action& Move;
        Action& Throw;
        Action& MainTap;
        Action& TapSwipe;
        Action& WorldControllerSelection;
        Action& WorldBack;
        Action& DreamButton;
        Action& TouchWorld;
        void Enable() const { map.Enable(); }
        void Disable() const { map.Disable(); }
        bool enabled() const { return map.enabled(); }
    };
    struct MenuActions {
        platform::InputActionMap& map;
        Action& MenuTabLeft;
        Action& MenuTabRight;
        Action& StartButton;
        Action& BackButton;
        Action& MenuOptionUp;
        Action& MenuOptionDown;
        Action& MenuOptionSelect;
        Action& MenuOptionLeft;
        Action& MenuOptionRight;
        Action& MenuOptionSecondLeft;
        Action& MenuOptionSecondRight;
        void Enable() const { map.Enable(); }
        void Disable() const { map.Disable(); }
        bool enabled() const { return map.enabled(); }
    };
    struct ListenerActions {
        platform::InputActionMap& map;
        Action& MouseActive;
        Action& KeyboardActive;
        Action& GamePad;
        void Enable() const { map.Enable(); }
        void Disable() const { map.Disable(); }
        bool enabled() const { return map.enabled(); }
    };

    // Built in the current world's input system. A missing or malformed file is reported and
    // gives the same actions without bindings: nothing but the pointer plays then.
    ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    const GameplayActions& Gameplay() const { return *gameplay_; }
    const MenuActions& Menu() const { return *menu_; }
    const ListenerActions& Listeners() const { return *listeners_; }

    platform::InputActionSet& asset() const { return *asset_; }
    void Enable() const { asset_->Enable(); }
    void Disable() const { asset_->Disable(); }
    bool Contains(const Action& action) const { return asset_->Contains(action); }
    std::vector<Action*> actions() const { return asset_->actions(); }
    const std::vector<std::unique_ptr<platform::InputDevice>>& devices() const { return asset_->system().devices(); }
    const std::vector<std::string>& controlSchemes() const { return asset_->controlSchemes(); }
    // A device came or went.
    platform::Event<const platform::InputDevice&, platform::DeviceChange>& deviceChange() const {
        return asset_->system().deviceChange;
    }

private:
    std::unique_ptr<platform::InputActionSet> asset_;
    std::unique_ptr<GameplayActions> gameplay_;
    std::unique_ptr<MenuActions> menu_;
    std::unique_ptr<ListenerActions> listeners_;
};
