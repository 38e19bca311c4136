#pragma once
// What the player sees once a round is decided, instead of an empty sky: after a win, a panel
// with the flowers the level earned (each blooming in with its star sound) and buttons to the
// next level or to play again; after a loss, a plain word that the moves ran out and a retry;
// after leaving through the menu, a way back in. It comes up as soon as the end sequence has
// cleared the board, and the round's displays go with the board. Until the world map exists it
// is the way on.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Activity.h"
#include "platform/scene/Component.h"
#include "ui/LocalisedText.h"

namespace GenericUI {
class GenericUIButton;
}
namespace platform::ui {
class UiText;
}
class ControllerPanel;
class FlowerIcon;
class Game;
class RoundManager;
class WinPanel;

class LevelEndPanel : public platform::Component {
public:
    enum class Outcome { None, Won, Lost, Left };

    Game* _Game = nullptr;
    RoundManager* _RM = nullptr;
    WinPanel* _WinPanel = nullptr;
    std::vector<platform::GameObject*> roundDisplays;  // hidden while a panel shows
    // Hidden after a loss or leaving, when the girl has gone: her horn flowers would float alone.
    std::vector<platform::GameObject*> girlLeftovers;

    Outcome shown() const { return shown_; }
    // "WinPanel", "LossPanel" or "LeftPanel" while one shows.
    std::optional<std::string> OpenPanelName() const;
    int flowersShown() const { return flowers_; }
    void Next();
    void Retry();

protected:
    void Start() override;
    // After the frame's routines, so a round decided in this frame is seen before the frame ends.
    void LateUpdate() override;

private:
    void Show(Outcome outcome);
    void HideAll();
    void Build();
    ControllerPanel* BuildPanel(const std::string& name, const Words& title, const Words& message, bool withFlowers,
                                int buttonCount, float height);
    std::optional<std::pair<int, int>> NextMapLevel() const;

    Outcome shown_ = Outcome::None;
    platform::ActivityToken waiting_;  // a decided round on its way to its panel
    bool sawBoardClearing_ = false;
    bool boardCleared_ = false;
    bool sawEnd_ = false;
    int flowers_ = 0;
    std::vector<int> flowerColours_;
    platform::GameObject* canvas_ = nullptr;
    ControllerPanel* winPanel_ = nullptr;
    ControllerPanel* lossPanel_ = nullptr;
    ControllerPanel* leftPanel_ = nullptr;
    GenericUI::GenericUIButton* nextBtn_ = nullptr;
    GenericUI::GenericUIButton* leftNextBtn_ = nullptr;
    std::vector<FlowerIcon*> flowerIcons_;
    std::vector<platform::Connection> wiring_;
};
