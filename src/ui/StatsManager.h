#pragma once
// The statistics panel of the options menu: the overall progress, the worlds complete, the
// levels played and the flowers collected, the switch that records play statistics on this
// machine, the two buttons that open the achievements and the best-flowers screens, and a row of
// buttons to the studio's pages. Pressing the achievements or best-flowers button shows its
// screen and rests both buttons, faded, for 2 s (real time: the menu stops the
// game's clock), so a double press opens nothing twice.
#include <array>

#include "platform/core/Event.h"
#include "progress/StatsBase.h"

namespace platform::ui {
class UiText;
}
namespace GenericUI {
class GenericUIButton;
class GenericUIToggle;
}  // namespace GenericUI
class ControllerPanel;
class OpenURL;
class ToggleControl;

class StatsManager : public StatsBase {
public:
    static constexpr double kRestSeconds = 2;

    ControllerPanel* panel = nullptr;
    GenericUI::GenericUIButton* LeaderboardBtn = nullptr;
    GenericUI::GenericUIButton* AchievementBtn = nullptr;
    GenericUI::GenericUIButton* backBtn = nullptr;
    std::array<GenericUI::GenericUIButton*, 3> linkBtns{};
    GenericUI::GenericUIToggle* analyticsSwitch = nullptr;
    ToggleControl* analyticsToggle = nullptr;
    platform::ui::UiText* progressValue = nullptr;
    platform::ui::UiText* worldsValue = nullptr;
    platform::ui::UiText* levelsValue = nullptr;
    platform::ui::UiText* flowersValue = nullptr;

    static StatsManager* Build(platform::GameObject* canvas);

    void MStart() override;
    void MenuOpen() override;
    void ShowLeaderBoard();
    void ShowAchievements();
    void MakeInteractable();
    bool Resting() const { return restUntil_ > 0; }

protected:
    void Update() override;

private:
    void Rest();
    void PlaceLinks(platform::GameObject* row, OpenURL* openURL);

    double restUntil_ = 0;  // unscaled seconds; 0 when the buttons are ready
    std::vector<platform::Connection> presses_;
};
