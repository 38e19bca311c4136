#pragma once
// One build of the menu: the in-game menu (resume, restart, options, quit to the map, quit the
// game after asking) and the
// options (sound, music, vibration, hints, the binaural volume, the language and the upright
// layout), in one of two layouts: Normal, one column for an upright window and touch, and
// Controller, the options in two columns for landscape screens and pads (one column still on an
// upright window). Both carry every
// setting, vibration included. The whole content is destroyed and built again when the layout
// changes.
#include <array>
#include <vector>

#include "board/HintPace.h"
#include "platform/scene/Component.h"

namespace GenericUI {
class GenericUIButton;
class GenericUIPanel;
class GenericUISlider;
class GenericUIToggle;
}  // namespace GenericUI
class AchievementsPanel;
class ControllerPanel;
class LeaderboardPanel;
class StatsManager;
class ToggleControl;

enum class MenuType { Normal = 0, Controller = 1, NotSet = 2 };

class MenuContent : public platform::Component {
public:
    MenuType layout = MenuType::Normal;
    GenericUI::GenericUIPanel* dimmer = nullptr;
    ControllerPanel* inGamePanel = nullptr;
    ControllerPanel* optionsPanel = nullptr;
    ControllerPanel* quitConfirmPanel = nullptr;
    ControllerPanel* comfortPanel = nullptr;  // colours and comfort

    GenericUI::GenericUIButton* resumeBtn = nullptr;
    GenericUI::GenericUIButton* restartBtn = nullptr;
    GenericUI::GenericUIButton* optionsBtn = nullptr;
    GenericUI::GenericUIButton* worldBtn = nullptr;
    GenericUI::GenericUIButton* quitGameBtn = nullptr;
    GenericUI::GenericUIButton* quitConfirmBtn = nullptr;
    GenericUI::GenericUIButton* quitCancelBtn = nullptr;
    GenericUI::GenericUIButton* optionsBackBtn = nullptr;
    GenericUI::GenericUIButton* comfortBtn = nullptr;
    GenericUI::GenericUIButton* comfortBackBtn = nullptr;

    ToggleControl* toggleSFX = nullptr;
    ToggleControl* toggleMusic = nullptr;
    ToggleControl* vibrateToggle = nullptr;
    ToggleControl* hintToggle = nullptr;
    ToggleControl* orientationToggle = nullptr;  // on = upright
    GenericUI::GenericUISlider* sliderHypnotic = nullptr;
    std::vector<ToggleControl*> langToggles;
    ToggleControl* marksToggle = nullptr;
    ToggleControl* recordToggle = nullptr;
    ToggleControl* largeTextToggle = nullptr;
    ToggleControl* fastAnimationToggle = nullptr;
    ToggleControl* reduceMotionToggle = nullptr;
    std::vector<ToggleControl*> paletteToggles;
    std::vector<ToggleControl*> hintDelayToggles;  // soonest first
    GenericUI::GenericUISlider* effectsSlider = nullptr;
    GenericUI::GenericUISlider* musicSlider = nullptr;
    GenericUI::GenericUISlider* ambienceSlider = nullptr;
    GenericUI::GenericUISlider* tonesSlider = nullptr;  // the same level as the options' dream tones

    // The statistics, opened from the options, and the two screens it opens.
    GenericUI::GenericUIButton* statsBtn = nullptr;
    StatsManager* stats = nullptr;
    AchievementsPanel* achievements = nullptr;
    LeaderboardPanel* leaderboard = nullptr;

    // Builds the content under its own object, which sits on a screen canvas, with room for the
    // texts at the interface's text scale.
    void Build(MenuType type);
    // Turns on exactly the toggle of `language`.
    void ShowLanguage(int language);
    // Turns on exactly the chip of `palette`.
    void ShowPalette(int palette);
    // Turns on exactly the chip of `delay`; the delay that chip number `chip` stands for.
    void ShowHintDelay(HintPace::Delay delay);
    static HintPace::Delay HintDelayOfChip(std::size_t chip);

private:
    // Sizes that make room for the texts at their scale.
    struct Metrics {
        float rowHeight;
        float buttonHeight;
        float widening;  // of the panels narrower than the screen
    };

    void BuildInGame();
    void BuildOptions();
    void BuildQuitConfirmation();
    void BuildComfort();
    void BuildStatistics();
    ToggleControl* Switch(GenericUI::GenericUIToggle* toggle);

    Metrics metrics_{};
};
