// Large text and fast animations, played through the whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MenuGame.h"
#include "app/bot/Bot.h"
#include "platform/input/PointerSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCanvas.h"
#include "platform/ui/UiText.h"
#include "ui/ControllerPanel.h"
#include "ui/GameGUI.h"
#include "ui/GenericInteractiveUI.h"

namespace {

using platform::ui::RectTransform;
using platform::ui::UiRect;

// What one bot-played level leaves behind, for comparing two animation speeds.
struct BotGame {
    nlohmann::ordered_json end;  // the round's state when it ended
    double endedAfter = 0;       // game seconds until the end sequence was over
};

// Builds a fresh game for each call, so two runs share nothing but the level. The speed is set
// before the bot's first move, and both times come from the game's clock, not from how long the
// test takes.
BotGame PlayLevel(int level, AnimationPace::Speed speed) {
    MenuGame game(0, level);
    game.gui().comfort().SetAnimationSpeed(speed);
    tamo::Bot bot;
    tamo::PlayWithBot(game.driver(), bot);
    // The state is taken before the end sequence runs, so its "time" covers the round alone, while
    // endedAfter includes the sequence.
    BotGame played{game.Dump(), 0};
    game.driver().FinishEndSequence();
    played.endedAfter = game.world().clock().time;
    return played;
}

TEST(ComfortPlay, FastAnimationsPlayTheSameSeededGameAndEndItSooner) {
    const BotGame normal = PlayLevel(4, AnimationPace::Speed::Normal);
    const BotGame fast = PlayLevel(4, AnimationPace::Speed::Fast);
    // Without a win the matching fields below would say little about a finished game.
    ASSERT_EQ(normal.end["result"], "won");
    // These must not depend on the pace; only the two times compared afterwards may differ, and
    // both must be shorter.
    for (const char* field : {"result", "captures", "stars", "movesLeft", "goals", "glassLeft"})
        EXPECT_EQ(fast.end[field], normal.end[field]) << field;
    EXPECT_LT(fast.end["time"].get<double>(), normal.end["time"].get<double>());
    EXPECT_LT(fast.endedAfter, normal.endedAfter);
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    // Half a unit of leeway for layout rounding: an edge 0.4 outside passes, one 0.6 outside
    // fails.
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

struct Screen {
    int width;
    int height;
};

class LargeText : public testing::TestWithParam<Screen> {};

TEST_P(LargeText, MakesTheMenuTextsBiggerAndTheComfortPanelStillFitsTheScreen) {
    MenuGame game(0, 2);
    // Set before the menu opens, so that the panel is laid out for this shape from the start.
    game.world().Get<platform::PointerSystem>().SetScreenSize(GetParam().width, GetParam().height);
    ASSERT_EQ(game.Play("settle\nkey Escape\nclick ComfortButton"), "");
    // The in-game menu's first button, hidden under the comfort panel.
    const auto resumeLabelSize = [&game] {
        const auto* button = game.gui().currentMenuChild()->resumeBtn->gameObject();
        return button->GetComponentInChildren<platform::ui::UiText>(true)->ScaledFontSize();
    };
    const float normalSize = resumeLabelSize();
    ASSERT_EQ(game.Play("click LargeTextToggle\nframes 30"), "");
    EXPECT_FLOAT_EQ(resumeLabelSize(), normalSize * ComfortSettings::kLargeTextScale);
    EXPECT_TRUE(game.gui().comfort().values().largeText);

    // Rebuilt around the larger texts, the panel is still the open one, on the screen, with
    // every row inside it and no two rows of a column over each other.
    MenuContent& menu = *game.gui().currentMenuChild();
    ASSERT_TRUE(menu.comfortPanel->ShowPanel());
    const auto* canvas = menu.gameObject()->GetComponentInParent<platform::ui::ScreenCanvas>();
    const UiRect panel = menu.comfortPanel->gameObject()->GetComponent<RectTransform>()->Resolve();
    EXPECT_TRUE(Inside(panel, canvas->Root()));
    std::vector<UiRect> rows;
    for (platform::GameObject* column : menu.comfortPanel->gameObject()->children()) {
        // Only these three columns hold rows; other children of the panel are left out of the
        // overlap check.
        if (column->name() != "Colours" && column->name() != "Volumes" && column->name() != "Rows") continue;
        for (platform::GameObject* row : column->children())
            rows.push_back(row->GetComponent<RectTransform>()->Resolve());
    }
    // Guards the loops below, which would pass without checking anything if no rows were found.
    ASSERT_GE(rows.size(), 11u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(Inside(rows[i], panel)) << "row " << i;
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            // Two rows are apart when one ends before the other begins on either axis, so rows
            // side by side in different columns pass too. A row ending at 100.3 with the next
            // starting at 100 still counts as apart.
            const bool apart = rows[i].max().y <= rows[j].min.y + 0.5f || rows[j].max().y <= rows[i].min.y + 0.5f ||
                               rows[i].max().x <= rows[j].min.x + 0.5f || rows[j].max().x <= rows[i].min.x + 0.5f;
            EXPECT_TRUE(apart) << "rows " << i << " and " << j;
        }
    }
}

// A wide, a squarer and an upright screen, since a panel that fits one shape may spill over
// another.
INSTANTIATE_TEST_SUITE_P(Screens, LargeText, testing::Values(Screen{1280, 720}, Screen{800, 600}, Screen{720, 1280}),
                         [](const testing::TestParamInfo<Screen>& shape) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence "1280x720".
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
