#pragma once
// The achievements screen: the game's 20 achievements in two columns, each with its name and
// what earns it, a lit flower and the day it was earned once it is, a faint closed bud while it
// is not. It reads the game services' record each time it is shown.
#include <array>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace platform::ui {
class UiImage;
class UiText;
}  // namespace platform::ui
namespace GenericUI {
class GenericUIButton;
}
class ControllerPanel;

class AchievementsPanel : public platform::Component {
public:
    struct Entry {
        std::string_view serviceName;
        platform::ui::UiImage* badge = nullptr;
        platform::ui::UiText* name = nullptr;
        platform::ui::UiText* earned = nullptr;
    };
    ControllerPanel* panel = nullptr;
    GenericUI::GenericUIButton* backBtn = nullptr;
    std::vector<Entry> entries;  // in the services' order

    // The panel and its rows on `canvas`, with this component on the panel.
    static AchievementsPanel* Build(platform::GameObject* canvas);
    // Shows what the record holds now.
    void Refresh();
    // "Earned 2024-05-01" or "Not yet".
    static std::string EarnedText(std::string_view serviceName);
};
