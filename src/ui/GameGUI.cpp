/*
 * Runs the pause menu from one component: Awake makes the settings objects, the canvas and a first
 * menu, and Start loads the saved values and puts them into the controls. The options button, the
 * navigation commands and the back buttons meet in ActivateInGameMenu, which closes the topmost
 * panel or goes on to OpenOrClose. OpenMenu puts aside the clock's scale and the input mode and
 * HideInGameMenu gives them back, so the two must come in pairs. A new layout or text size goes
 * through SwitchNewMenu, which destroys the content and wires another, so pointers into content_
 * do not outlive it.
 */
#include "ui/GameGUI.h"

#include "audio/SoundController.h"
#include "board/XManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"
#include "progress/GameBreadCrumbs.h"
#include "progress/GameManager.h"
#include "progress/PlayServiceManager.h"
#include "round/Game.h"
#include "round/RoundManager.h"
#include "ui/AchievementsPanel.h"
#include "ui/ControllerPanel.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/LeaderboardPanel.h"
#include "ui/LocalisationManager.h"
#include "ui/MenuSounds.h"
#include "ui/MenuStyle.h"
#include "ui/MenuWidgets.h"
#include "ui/StatsManager.h"
#include "ui/ToggleControl.h"

using platform::ui::NavCommand;

platform::WorldLocal<GameGUI*> GameGUI::instance;

namespace {
constexpr int kMenuCanvasOrder = 10;
void Click() { audio::SoundController::Instance().PlayNewSound(MenuSounds::kClick); }
}  // namespace

// With no controller in the world the menu counts as closed, so callers need no null check of
// their own.
bool GameGUI::IsMenuOpen() { return instance != nullptr && instance->menuOpen_; }
MenuType GameGUI::CurrentMenuType() { return instance != nullptr ? instance->currentMenuType_ : MenuType::NotSet; }
bool GameGUI::SfxToggleOn() { return instance == nullptr || instance->settings().values().sfxOn; }
bool GameGUI::MusicToggleOn() { return instance == nullptr || instance->settings().values().musicOn; }

// Null until Awake has built the first content. A layout switch makes new buttons, so ask again
// rather than keep the pointer.
GenericUI::GenericUIButton* GameGUI::worldBtn() const { return content_ != nullptr ? content_->worldBtn : nullptr; }
GenericUI::GenericUIButton* GameGUI::restartBtn() const { return content_ != nullptr ? content_->restartBtn : nullptr; }

// The order matters: SetMenuObjType reads orientation_ to pick a layout and builds under canvas_,
// so both must exist by then. The saved values are not read yet; the controls get theirs in Start.
void GameGUI::Awake() {
    instance = this;
    settings_.emplace(world());
    comfort_.emplace(world());
    orientation_.emplace();
    world().Get<platform::ui::UiRaycaster>();
    canvas_ = MenuWidgets::MakeCanvas(world(), "MenuCanvas", kMenuCanvasOrder);
    MakeOptionsButton();
    SetMenuObjType(MenuType::NotSet);
    // The listener captures this, so its handle is kept for OnDestroy to stop it.
    navigationListener_ =
        world().Get<platform::ui::Navigation>().Listen([this](NavCommand c) { return HandleNavigation(c); });
}

void GameGUI::Start() {
    // The save folder is open by now: the settings come back from it (or get their first values).
    settings_->ILoadMethod();
    comfort_->ILoadMethod();
    orientation_->MStart();
    StartLanguage();
    // Awake chose a layout before the orientation was started, so the answer may have changed.
    // SwitchNewMenu loads the values itself; only the other branch has to do it here.
    if (AutomaticLayout() != currentMenuType_) {
        SwitchNewMenu(AutomaticLayout());
    } else {
        LoadIntoContent();
    }
}

void GameGUI::StartLanguage() {
    LocalisationManager& words = world().Get<LocalisationManager>();
    // A language chosen for the run is kept as the player's own choice would be.
    const int wanted = words.chosenForRun.value_or(settings_->values().language);
    // The setting is written only when the language was accepted and differs from the saved one,
    // so a refused language leaves the player's choice as it was.
    if (words.ChangeLanguage(wanted) && wanted != settings_->values().language) settings_->SetLanguage(wanted);
}

void GameGUI::OnDestroy() {
    // Another controller may have put itself here since; only this one's own entry is cleared.
    if (instance == this) instance = nullptr;
    world().Get<platform::ui::Navigation>().StopListening(navigationListener_);
    // Destroyed with the menu open, the controller would otherwise leave the world's clock
    // standing at 0.
    if (menuOpen_) world().clock().timeScale = timeScaleBefore_;
}

void GameGUI::MakeOptionsButton() {
    optionsButton_ = MenuWidgets::MakeButton(canvas_, "MenuButton", {}, false);
    auto* rect = optionsButton_->gameObject()->GetComponent<platform::ui::RectTransform>();
    rect->SetFixed({1, 0}, {76, 76}, {-22, 22});
    optionsButton_->gameObject()->GetComponent<platform::ui::UiImage>()->shape = platform::ui::UiImage::Shape::Circle;
    // A pause sign: two soft bars.
    for (float x : {-11.0f, 11.0f}) {
        platform::GameObject* bar = MenuWidgets::MakeRect(optionsButton_->gameObject(), "Bar");
        bar->GetComponent<platform::ui::RectTransform>()->SetFixed({0.5f, 0.5f}, {13, 34}, {});
        bar->GetComponent<platform::ui::RectTransform>()->pivot = {0.5f, 0.5f};
        // Centres 11 to either side and a width of 13 leave a gap of 9 between the bars.
        bar->GetComponent<platform::ui::RectTransform>()->anchoredPosition = {x, 0};
        auto* image = bar->AddComponent<platform::ui::UiImage>();
        image->color = MenuStyle::kInk;
        image->cornerRadius = 6;
        image->raycastTarget = false;
    }
    optionsClick_ = optionsButton_->Btn()->onClick.Connect([this] { ActivateInGameMenu(); });
}

// The Normal layout is made for an upright screen; a landscape one (or a pad) takes the Controller layout.
MenuType GameGUI::AutomaticLayout() const {
    return orientation_->ScreenIsPortrait() ? MenuType::Normal : MenuType::Controller;
}

void GameGUI::SetMenuObjType(MenuType type) {
    // NotSet is resolved here, so currentMenuType_ holds a real layout from now on and can be
    // compared with AutomaticLayout.
    currentMenuType_ = type == MenuType::NotSet ? AutomaticLayout() : type;
    platform::GameObject* holder = MenuWidgets::MakeRect(canvas_, "MenuContent");
    holder->GetComponent<platform::ui::RectTransform>()->SetStretch();
    content_ = holder->AddComponent<MenuContent>();
    content_->Build(currentMenuType_);
    SetCurrentMenuEvents();
    // Listeners run before LoadIntoContent has filled this content: they can take the new buttons,
    // but the controls do not show the player's values yet.
    onMenuChanged.Invoke();
}

void GameGUI::SetMenuType(MenuType type) {
    // Closing and rebuilding the menu fires events whose listeners may ask for a layout again;
    // such a request is dropped while content_ is being replaced.
    if (switchingMenu_) return;
    if (type != MenuType::NotSet) {
        // An explicit layout always means the other one.
        SwitchNewMenu(currentMenuType_ == MenuType::Normal ? MenuType::Controller : MenuType::Normal);
        return;
    }
    if (AutomaticLayout() != currentMenuType_) SwitchNewMenu(MenuType::NotSet);
}

void GameGUI::SwitchNewMenu(MenuType type) {
    const bool wasOpen = menuOpen_;
    // The open panel is read before the closing below, which hides the panels, and before the
    // content that holds them is destroyed.
    const bool wasOnOptions = wasOpen && content_->optionsPanel->ShowPanel();
    const bool wasOnComfort = wasOpen && content_->comfortPanel->ShowPanel();
    switchingMenu_ = true;
    // Each press backs out one panel; a press that cannot (a swipe under way) must not spin.
    for (int presses = 0; menuOpen_ && presses < kMaxClosingPresses; ++presses) ActivateInGameMenu();
    // The menu has to be closed by now, whatever the presses did: OpenMenu below would otherwise
    // save a time scale of 0 and the PAUSED mode as the values to return to, and the round would
    // never run on.
    if (menuOpen_) HideInGameMenu();
    world().Destroy(content_->gameObject());
    // SetCurrentMenuEvents only appends, so the connections of the old controls are dropped before
    // the new ones are made.
    wiring_.clear();
    SetMenuObjType(type);
    LoadIntoContent();
    switchingMenu_ = false;
    // Back where the player was: the panel whose switch rebuilt the menu.
    if (wasOpen) OpenMenu();
    if (wasOnOptions) ShowOptions(true);
    if (wasOnComfort) ShowComfort(true);
}

void GameGUI::LoadIntoContent() {
    // The settings are the source here and the handlers are already wired, so the sliders are set
    // without notifying; otherwise each would write its value straight back. The binaural level
    // fills two sliders, one in the options and one in the comfort panel.
    const MenuSettings::Values& v = settings_->values();
    content_->toggleSFX->SetToggleValNoSound(v.sfxOn);
    content_->toggleMusic->SetToggleValNoSound(v.musicOn);
    content_->vibrateToggle->SetToggleValNoSound(v.vibrationOn);
    content_->orientationToggle->SetToggleValNoSound(orientation_->IsPortrait());
    // The hint switch follows _Xmanager rather than the saved settings, and shows on when there is
    // none.
    content_->hintToggle->SetToggleValNoSound(_Xmanager == nullptr || _Xmanager->hintActive);
    content_->sliderHypnotic->Slider()->SetValueWithoutNotify(v.binauralVolume);
    content_->ShowLanguage(v.language);
    content_->marksToggle->SetToggleValNoSound(comfort_->values().colourMarks);
    content_->recordToggle->SetToggleValNoSound(comfort_->values().recordGames);
    content_->largeTextToggle->SetToggleValNoSound(comfort_->values().largeText);
    content_->fastAnimationToggle->SetToggleValNoSound(comfort_->values().animationSpeed == AnimationPace::Speed::Fast);
    content_->reduceMotionToggle->SetToggleValNoSound(comfort_->values().reduceMotion);
    content_->ShowPalette(comfort_->values().palette);
    content_->ShowHintDelay(comfort_->values().hintDelay);
    for (auto [slider, kind] : ComfortVolumeSliders()) slider->Slider()->SetValueWithoutNotify(comfort_->Volume(kind));
    content_->tonesSlider->Slider()->SetValueWithoutNotify(v.binauralVolume);
    content_->stats->analyticsToggle->SetToggleValNoSound(v.analyticsOn);
}

void GameGUI::SetCurrentMenuEvents() {
    MenuContent& c = *content_;
    // The connections are kept in wiring_ so that they end with the content they serve. The
    // handlers reach the menu through this and content_, not through the local reference c, which
    // is gone when they run.
    const auto onClick = [this](GenericUI::GenericUIButton* button, auto action) {
        wiring_.push_back(button->Btn()->onClick.Connect(action));
    };
    const auto onFlip = [this](ToggleControl* toggle, auto action) {
        wiring_.push_back(toggle->changed.Connect(action));
    };
    onClick(c.resumeBtn, [this] { ActivateInGameMenu(); });
    onClick(c.restartBtn, [this] {
        // The menu closes first, so the restart begins with the clock's scale and the input mode
        // already given back.
        HideInGameMenu();
        if (_Game != nullptr) _Game->RestartLvlClicked();
    });
    onClick(c.worldBtn, [this] {
        HideInGameMenu();
        if (_Game != nullptr) _Game->BackToMainMenu();
    });
    onClick(c.optionsBtn, [this] {
        Click();
        ShowOptions(true);
    });
    onClick(c.optionsBackBtn, [this] { ActivateInGameMenu(); });
    onClick(c.quitGameBtn, [this] {
        Click();
        ShowQuitConfirmation(true);
    });
    onClick(c.quitCancelBtn, [this] {
        Click();
        ShowQuitConfirmation(false);
    });
    onClick(c.quitConfirmBtn, [this] { QuitAcceptedPressed(); });
    onFlip(c.toggleSFX, [this](bool on) {
        Click();
        // Stored before the event goes out, so a listener that asks the settings finds the new
        // value.
        settings_->SetSfx(on);
        SFXToggleChange.Invoke(on);
    });
    onFlip(c.toggleMusic, [this](bool on) {
        Click();
        settings_->SetMusic(on);
        MusicToggleChange.Invoke(on);
    });
    onFlip(c.vibrateToggle, [this](bool on) { settings_->SetVibration(on); });
    onFlip(c.hintToggle, [this](bool on) {
        if (_Xmanager != nullptr) _Xmanager->SetHintToggle(on);
        Click();
    });
    onFlip(c.orientationToggle, [this](bool on) {
        // The orientation is set first because SetMenuType compares the layout that follows from
        // it with the one on screen, and rebuilds only when they differ.
        orientation_->SetPortrait(on);
        Click();
        SetMenuType(MenuType::NotSet);
    });
    // The dream tones have one level, set from the options or the comfort panel.
    for (auto [slider, other] :
         {std::pair{c.sliderHypnotic, c.tonesSlider}, std::pair{c.tonesSlider, c.sliderHypnotic}}) {
        wiring_.push_back(slider->Slider()->onValueChanged.Connect([this, other](float v) {
            settings_->SetBinauralVolume(v);
            // The other slider takes the level as the settings hold it, not the raw v. It is set
            // without notifying, or its own handler would run and answer back to this one.
            other->Slider()->SetValueWithoutNotify(settings_->values().binauralVolume);
        }));
    }
    for (std::size_t i = 0; i < c.langToggles.size(); ++i) {
        // A chip's index is the language number given to ChangeLanguage and the settings, so the
        // order of langToggles must match that numbering.
        const int language = static_cast<int>(i);
        // Choosing a language keeps exactly its chip on, even when its own chip is pressed again.
        onFlip(c.langToggles[i], [this, language](bool) {
            // Only a language that could be put in use becomes the player's choice.
            if (world().Get<LocalisationManager>().ChangeLanguage(language)) settings_->SetLanguage(language);
            // Read back from the settings: when the language was refused, the chip of the earlier
            // choice comes on again.
            content_->ShowLanguage(settings_->values().language);
        });
    }
    WireComfort();
    WireStatistics();
}

void GameGUI::WireComfort() {
    MenuContent& c = *content_;
    wiring_.push_back(c.comfortBtn->Btn()->onClick.Connect([this] {
        Click();
        ShowComfort(true);
    }));
    wiring_.push_back(c.comfortBackBtn->Btn()->onClick.Connect([this] { ActivateInGameMenu(); }));
    wiring_.push_back(c.marksToggle->changed.Connect([this](bool on) {
        Click();
        comfort_->SetColourMarks(on);
    }));
    wiring_.push_back(c.recordToggle->changed.Connect([this](bool on) {
        Click();
        comfort_->SetRecordGames(on);
    }));
    wiring_.push_back(c.largeTextToggle->changed.Connect([this](bool on) {
        Click();
        // The size is stored before the rebuild, which has to see it. SwitchNewMenu is called
        // directly because SetMenuType(NotSet) does nothing while the layout stays the same.
        comfort_->SetLargeText(on);
        // The menu is laid out again around texts of the new size.
        SwitchNewMenu(currentMenuType_);
    }));
    wiring_.push_back(c.fastAnimationToggle->changed.Connect([this](bool on) {
        Click();
        comfort_->SetAnimationSpeed(on ? AnimationPace::Speed::Fast : AnimationPace::Speed::Normal);
    }));
    wiring_.push_back(c.reduceMotionToggle->changed.Connect([this](bool on) {
        Click();
        comfort_->SetReduceMotion(on);
    }));
    for (auto [slider, kind] : ComfortVolumeSliders()) {
        wiring_.push_back(slider->Slider()->onValueChanged.Connect(
            [this, kind = kind](float volume) { comfort_->SetVolume(kind, volume); }));
    }
    for (std::size_t i = 0; i < c.hintDelayToggles.size(); ++i) {
        const HintPace::Delay delay = MenuContent::HintDelayOfChip(i);
        // The flag is ignored: pressing the chosen chip again would turn it off, and ShowHintDelay
        // puts it back on.
        wiring_.push_back(c.hintDelayToggles[i]->changed.Connect([this, delay](bool) {
            comfort_->SetHintDelay(delay);
            content_->ShowHintDelay(delay);
        }));
    }
    for (std::size_t i = 0; i < c.paletteToggles.size(); ++i) {
        const int palette = static_cast<int>(i);
        // As with the languages, exactly the chosen chip stays on.
        wiring_.push_back(c.paletteToggles[i]->changed.Connect([this, palette](bool) {
            comfort_->SetPalette(palette);
            content_->ShowPalette(palette);
        }));
    }
}

// LoadIntoContent and WireComfort both go through this list, so a slider added here is filled and
// wired alike. The pointers belong to the current content and are good only until the next switch.
std::array<std::pair<GenericUI::GenericUISlider*, platform::SoundKind>, 3> GameGUI::ComfortVolumeSliders() const {
    return {{{content_->effectsSlider, platform::SoundKind::Effects},
             {content_->musicSlider, platform::SoundKind::Music},
             {content_->ambienceSlider, platform::SoundKind::Ambience}}};
}

void GameGUI::WireStatistics() {
    MenuContent& c = *content_;
    wiring_.push_back(c.statsBtn->Btn()->onClick.Connect([this] {
        Click();
        ShowStats(true);
    }));
    // One action serves all three back buttons, since ActivateInGameMenu finds the open panel by
    // itself.
    for (GenericUI::GenericUIButton* back : {c.stats->backBtn, c.achievements->backBtn, c.leaderboard->backBtn}) {
        wiring_.push_back(back->Btn()->onClick.Connect([this] { ActivateInGameMenu(); }));
    }
    wiring_.push_back(c.stats->analyticsToggle->changed.Connect([this](bool on) {
        Click();
        settings_->SetAnalytics(on);
    }));
    // The game services open their screens as the game's own panels.
    if (PlayServiceManager* services = PlayServiceManager::instance) {
        // The events belong to the service, not to the menu's content. Clearing wiring_ on a
        // switch drops the old connections, so one event does not refresh and show a screen twice.
        wiring_.push_back(services->achievementsScreenShown.Connect([this] {
            content_->achievements->Refresh();
            ShowServiceScreen(content_->achievements->panel, true);
        }));
        wiring_.push_back(services->leaderboardScreenShown.Connect([this] {
            content_->leaderboard->Refresh();
            ShowServiceScreen(content_->leaderboard->panel, true);
        }));
    }
}

// True only for a round that is ready, in the INGAME state and not ending. A missing GameMScript
// or _Game gives false, while a missing _RM merely counts as no ending.
bool GameGUI::InPlay() const {
    return GameMScript != nullptr && GameMScript->MENUSTATE == GameManager::INGAME && _Game != nullptr &&
           _Game->RoundReady && !LevelEndInProgress();
}

// A round already won or lost counts as well as one still in its end process, so OpenOrClose does
// not open the menu over the result.
bool GameGUI::LevelEndInProgress() const { return _RM != nullptr && (_RM->IsInEndProcess() || _RM->won || _RM->lost); }

void GameGUI::ActivateInGameMenu() {
    // During a swipe the press is dropped whole, before the click sound. This is the press that
    // changes nothing, which the loop in SwitchNewMenu has to allow for.
    if (_Game != nullptr && _Game->ShapeSwiping()) return;
    Click();
    // Back out one panel at a time: a screen goes back to the statistics, the statistics to the
    // options, the options and the question to the in-game menu.
    if (ControllerPanel* screen = OpenServiceScreen()) {
        ShowServiceScreen(screen, false);
        return;
    }
    if (content_->stats->panel->ShowPanel()) {
        ShowStats(false);
        return;
    }
    if (content_->optionsPanel->ShowPanel()) {
        ShowOptions(false);
        return;
    }
    if (content_->quitConfirmPanel->ShowPanel()) {
        ShowQuitConfirmation(false);
        return;
    }
    if (content_->comfortPanel->ShowPanel()) {
        ShowComfort(false);
        return;
    }
    OpenOrClose();
}

// In play the world and restart buttons are shown before the menu opens. Outside play, say on the
// world map, a first press finds menuOpen_ false, hides both buttons and opens the menu; the next
// press takes the middle branch and closes it. At a level's end a closed menu stays closed.
void GameGUI::OpenOrClose() {
    if (InPlay()) {
        SetGameMenuBtnHidden(false);
    } else if (menuOpen_) {
        HideInGameMenu();
        return;
    } else {
        SetGameMenuBtnHidden(true);
    }
    if (menuOpen_) {
        HideInGameMenu();
        return;
    }
    if (!LevelEndInProgress()) OpenMenu();
}

// Expects a closed menu. Called on an open one, it would put aside the paused input mode and a
// time scale of 0, and closing would then give those back.
void GameGUI::OpenMenu() {
    content_->inGamePanel->SetShowPanel(true);
    if (GameMScript != nullptr) {
        GameMScript->SetGameState(GameManager::PAUSING);
        GameMScript->SetMenuState(GameManager::INMENU);
    }
    if (_Game != nullptr) {
        inputModeBefore_ = _Game->gameInputMode;
        _Game->gameInputMode = Game::PAUSED;
    }
    // The round stands still: its clock, its routines' waits, its animations.
    timeScaleBefore_ = world().clock().timeScale;
    world().clock().timeScale = 0;
    menuOpen_ = true;
    // The trail of where the player opened the menu from.
    if (GameBreadCrumbs::crumbs != nullptr) GameBreadCrumbs::crumbs->AddCrumb("InGameMenu");
    content_->ShowLanguage(settings_->values().language);
    // Sent last, so a listener finds the menu open and the round already paused.
    onMenuOpened.Invoke();
}

void GameGUI::HideInGameMenu() {
    // Without this guard a second call would take away a crumb the menu did not add and write old
    // values over the clock.
    if (!menuOpen_) return;
    // Every panel is hidden, not just the topmost, because restart, world and a layout switch can
    // close the menu from any depth.
    for (ControllerPanel* panel :
         {content_->achievements->panel, content_->leaderboard->panel, content_->stats->panel, content_->optionsPanel,
          content_->quitConfirmPanel, content_->comfortPanel, content_->inGamePanel}) {
        panel->SetShowPanel(false);
    }
    if (GameBreadCrumbs::crumbs != nullptr) GameBreadCrumbs::crumbs->RemoveLastCrumb();
    if (GameMScript != nullptr) {
        GameMScript->SetGameState(GameManager::UNPAUSING);
        GameMScript->SetMenuState(GameManager::INGAME);
    }
    // The mode is given back only if it is still PAUSED; one set by other code while the menu was
    // open is kept.
    if (_Game != nullptr && _Game->gameInputMode == Game::PAUSED) _Game->gameInputMode = inputModeBefore_;
    world().clock().timeScale = timeScaleBefore_;
    menuOpen_ = false;
    onMenuClosed.Invoke();
}

// The options take the place of the in-game panel, so one of the two is visible at a time; false
// is the way back.
void GameGUI::ShowOptions(bool show) {
    content_->inGamePanel->SetShowPanel(!show);
    content_->optionsPanel->SetShowPanel(show);
}

void GameGUI::ShowComfort(bool show) {
    content_->inGamePanel->SetShowPanel(!show);
    content_->comfortPanel->SetShowPanel(show);
}

// One level deeper than the options: closing the statistics uncovers the options panel, not the
// in-game one.
void GameGUI::ShowStats(bool show) {
    content_->optionsPanel->SetShowPanel(!show);
    content_->stats->panel->SetShowPanel(show);
    if (show) content_->stats->MenuOpen();
}

void GameGUI::ShowServiceScreen(ControllerPanel* screen, bool show) {
    content_->stats->panel->SetShowPanel(!show);
    screen->SetShowPanel(show);
}

// Null when neither screen is open, which sends ActivateInGameMenu on to the statistics and the
// panels beneath.
ControllerPanel* GameGUI::OpenServiceScreen() const {
    for (ControllerPanel* screen : {content_->achievements->panel, content_->leaderboard->panel}) {
        if (screen->ShowPanel()) return screen;
    }
    return nullptr;
}

void GameGUI::ShowQuitConfirmation(bool show) {
    content_->inGamePanel->SetShowPanel(!show);
    content_->quitConfirmPanel->SetShowPanel(show);
}

void GameGUI::QuitAcceptedPressed() {
    Click();
    quitRequested.Invoke();
}

void GameGUI::SetGameMenuBtnHidden(bool hidden) {
    if (content_->worldBtn != nullptr) content_->worldBtn->SetHidden(hidden);
    if (content_->restartBtn != nullptr) content_->restartBtn->SetHidden(hidden);
}

void GameGUI::SetHint(bool hintActive) { content_->hintToggle->SetToggleValNoSound(hintActive); }

void GameGUI::SetGamepadConnected(bool connected) {
    gamepadConnected_ = connected;
    // The pad is reported before the layout is asked for, so that AutomaticLayout can take it into
    // account.
    orientation_->SetGamepad(connected);
    SetMenuType(MenuType::NotSet);
}

// The achievements, leaderboard and statistics panels answer with their own object's name, the
// others with fixed strings. An open menu with none of these panels showing is the in-game panel
// itself.
std::optional<std::string> GameGUI::OpenPanelName() const {
    if (!menuOpen_) return std::nullopt;
    for (ControllerPanel* panel :
         {content_->achievements->panel, content_->leaderboard->panel, content_->stats->panel}) {
        if (panel->ShowPanel()) return panel->gameObject()->name();
    }
    if (content_->optionsPanel->ShowPanel()) return "OptionsMenu";
    if (content_->quitConfirmPanel->ShowPanel()) return "QuitConfirm";
    if (content_->comfortPanel->ShowPanel()) return "ComfortMenu";
    return "InGameMenu";
}

// True means the command was used up here. Back with the menu closed returns false and is left to
// others, while Menu is taken in either state.
bool GameGUI::HandleNavigation(NavCommand command) {
    if (command == NavCommand::Menu || (command == NavCommand::Back && menuOpen_)) {
        ActivateInGameMenu();
        return true;
    }
    return false;
}
