#pragma once
// The in-game menu's controller: it builds the menu in the layout the screen and the devices
// ask for (and builds it again when that changes), opens and closes it with the options button,
// the menu key or the menu's own buttons, pauses the round while it is open (the round's clock
// stands still), wires the switches to the player's settings and saves them, and tells the rest
// of the game through its events. One per game scene.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Event.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"
#include "platform/ui/Navigation.h"
#include "ui/ComfortSettings.h"
#include "ui/MenuContent.h"
#include "ui/MenuSettings.h"
#include "ui/OrientationControl.h"

namespace GenericUI {
class GenericUIButton;
class GenericUISlider;
}  // namespace GenericUI
class ControllerPanel;
class Game;
class GameManager;
class RoundManager;
class XManager;

class GameGUI : public platform::Component {
public:
    static platform::WorldLocal<GameGUI*> instance;

    // Set by the scene.
    Game* _Game = nullptr;
    RoundManager* _RM = nullptr;
    GameManager* GameMScript = nullptr;
    XManager* _Xmanager = nullptr;
    int mode = 0;  // what the world map shows (its WorldBtnMode): 0 worlds, 1 levels, 2 a level

    platform::Event<> onMenuOpened;
    platform::Event<> onMenuClosed;
    platform::Event<> onMenuChanged;
    platform::Event<bool> SFXToggleChange;
    platform::Event<bool> MusicToggleChange;
    // The player confirmed quitting the game: the front end closes it.
    platform::Event<> quitRequested;

    static bool IsMenuOpen();
    static MenuType CurrentMenuType();
    static bool SfxToggleOn();    // true without a menu controller
    static bool MusicToggleOn();  // true without a menu controller

    bool MenuOpen() const { return menuOpen_; }
    MenuContent* currentMenuChild() const { return content_; }
    MenuSettings& settings() { return *settings_; }
    ComfortSettings& comfort() { return *comfort_; }
    OrientationControl& orientation() { return *orientation_; }
    GenericUI::GenericUIButton* worldBtn() const;
    GenericUI::GenericUIButton* restartBtn() const;
    platform::GameObject* canvas() const { return canvas_; }
    // The options button in the window's corner.
    GenericUI::GenericUIButton* optionsButton() const { return optionsButton_; }

    // The menu key, the options button and the menu's buttons: back out one panel, or open or
    // close the menu.
    void ActivateInGameMenu();
    void HideInGameMenu();
    void QuitAcceptedPressed();
    void SetGameMenuBtnHidden(bool hidden);
    void SetHint(bool hintActive);
    // A pad came or went (the only thing that rumbles on a desktop, and a reason for the
    // Controller layout).
    void SetGamepadConnected(bool connected);
    bool gamepadConnected() const { return gamepadConnected_; }
    // NotSet: the layout the screen and devices ask for, rebuilt only when it differs.
    void SetMenuType(MenuType type);
    // The open panel's name ("InGameMenu", "OptionsMenu", "QuitConfirm"), or none.
    std::optional<std::string> OpenPanelName() const;
    // The in-game menu's presses it took to close it before a layout switch gave up and closed it
    // directly (a swipe in progress makes presses do nothing).
    static constexpr int kMaxClosingPresses = 8;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    MenuType AutomaticLayout() const;
    void SwitchNewMenu(MenuType type);
    void SetMenuObjType(MenuType type);
    void SetCurrentMenuEvents();
    void LoadIntoContent();
    void OpenOrClose();
    void OpenMenu();
    void ShowOptions(bool show);
    void ShowQuitConfirmation(bool show);
    void ShowComfort(bool show);
    void WireComfort();
    // The comfort panel's volume sliders, each with the kind of sound it sets.
    std::array<std::pair<GenericUI::GenericUISlider*, platform::SoundKind>, 3> ComfortVolumeSliders() const;
    // The statistics over the options; a screen (achievements, best flowers) over the statistics.
    void ShowStats(bool show);
    void ShowServiceScreen(ControllerPanel* screen, bool show);
    ControllerPanel* OpenServiceScreen() const;
    void WireStatistics();
    bool InPlay() const;
    bool LevelEndInProgress() const;
    bool HandleNavigation(platform::ui::NavCommand command);
    void MakeOptionsButton();
    void StartLanguage();

    std::optional<MenuSettings> settings_;  // made once the component knows its world
    std::optional<ComfortSettings> comfort_;
    std::optional<OrientationControl> orientation_;
    MenuContent* content_ = nullptr;
    MenuType currentMenuType_ = MenuType::Normal;
    platform::GameObject* canvas_ = nullptr;
    GenericUI::GenericUIButton* optionsButton_ = nullptr;
    bool menuOpen_ = false;
    bool gamepadConnected_ = false;
    bool switchingMenu_ = false;
    // What the pause put aside, to give back on closing.
    int inputModeBefore_ = 0;
    float timeScaleBefore_ = 1;
    int navigationListener_ = 0;
    platform::Connection optionsClick_;
    std::vector<platform::Connection> wiring_;  // the current content's
};
