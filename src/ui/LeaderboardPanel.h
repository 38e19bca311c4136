#pragma once
// The flowers leaderboard screen: the player's own best flower totals over time, newest best
// first, each with the day it was reached. It reads the game services' record each time it is
// shown.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform::ui {
class UiText;
}
namespace GenericUI {
class GenericUIButton;
}
class ControllerPanel;

class LeaderboardPanel : public platform::Component {
public:
    static constexpr int kShownTotals = 8;

    ControllerPanel* panel = nullptr;
    GenericUI::GenericUIButton* backBtn = nullptr;
    std::vector<platform::ui::UiText*> rows;  // "1.  42 flowers   2024-05-01", best first
    platform::ui::UiText* emptyText = nullptr;

    static LeaderboardPanel* Build(platform::GameObject* canvas);
    void Refresh();
    // The texts of the rows, best first (at most kShownTotals).
    static std::vector<std::string> RowTexts();
};
