/*
 * Plays whole rounds through script lines and checks what the in-game menu, the options and the
 * level map do to the round behind them. Each test builds its own MenuGame, feeds it lines through
 * Play, which returns an empty string when every line ran, and then compares Dump snapshots or
 * live scene objects. The order of script steps matters: settle comes before the first input, and
 * idle follows a menu change before its result is read. Tests that connect a gamepad themselves
 * first put a CurrentWorldScope on the game's world.
 */
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>

#include "MenuGame.h"
#include "app/bot/Bot.h"
#include "audio/SoundController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "progress/MapArrow.h"
#include "progress/StarFlowerLevel.h"
#include "progress/World.h"
#include "progress/WorldSelectionBTN.h"
#include "round/Game.h"
#include "round/RoundManager.h"
#include "ui/ControllerPanel.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/ToggleControl.h"

namespace {

const std::string kOneMove = "ui/one-move.record.json";
const std::string kOneMoveShort = "ui/one-move-short.record.json";  // two reds short of a win
// Allows three moves, so a single trace leaves 2 and a restart has to show 3 again.
const std::string kThreeMoves = "ui/three-moves.record.json";

// Reads the round's own clock from RoundManager. The dump's "time" is a separate figure, so a
// pause can be checked against both.
double TimeTaken(MenuGame& game) { return game.world().FindObjectOfType<RoundManager>(true)->timeTaken; }

TEST(Menus, EscapePausesTheRoundUntilResume) {
    MenuGame game(0, 2);
    ASSERT_EQ(game.Play("settle\nkey Escape\nidle"), "");
    const auto paused = game.Dump();
    EXPECT_EQ(paused["menu"], "InGameMenu");
    const double taken = TimeTaken(game);
    // Time is offered both as seconds and as frames. Exact equality is right below, since a paused
    // clock adds nothing at all, not merely very little.
    ASSERT_EQ(game.Play("wait 2\nframes 30"), "");
    EXPECT_EQ(game.Dump()["time"], paused["time"]);
    EXPECT_EQ(TimeTaken(game), taken);
    EXPECT_EQ(game.gui()._Game->gameInputMode, Game::PAUSED);
    ASSERT_EQ(game.Play("click ResumeButton\nwait 1"), "");
    const auto resumed = game.Dump();
    EXPECT_TRUE(resumed.at("menu").is_null());
    EXPECT_GT(resumed["time"].get<double>(), paused["time"].get<double>());
    EXPECT_GT(TimeTaken(game), taken);
    EXPECT_EQ(game.gui()._Game->gameInputMode, Game::PLAYERINPUT);
}

TEST(Menus, RestartFromTheMenuPlaysTheRoundAgain) {
    MenuGame game(0, 2, "red", kThreeMoves);
    // The one trace uses one of the record's three moves, 3 - 1 = 2. Without this the restart
    // would have nothing to undo.
    ASSERT_EQ(game.Play("settle\ntrace 0,0 0,1\nsettle"), "");
    ASSERT_EQ(game.Dump()["movesLeft"], 2);
    ASSERT_EQ(game.Play("key Escape\nidle\nclick RestartButton\nsettle"), "");
    const auto again = game.Dump();
    // A round that merely went on would still show 2 moves here; 3 moves and a first goal of 6
    // show that the counters started over.
    EXPECT_EQ(again["movesLeft"], 3);
    EXPECT_EQ(again["goals"][0], 6);
    EXPECT_EQ(again["result"], "playing");
    EXPECT_FALSE(GameGUI::IsMenuOpen());
}

TEST(Menus, APressOnTheBoardUnderAPanelThrowsNothing) {
    MenuGame game(0, 2);
    ASSERT_EQ(game.Play("settle"), "");
    const auto before = game.Dump();
    // nextDrop holds a flat cell index, which the tap line needs as row and column. With 7
    // columns, for example, cell 17 becomes "tap 2 3": 17 / 7 = 2 and 17 % 7 = 3.
    const int cell = before["nextDrop"][0];
    const int cols = before["cols"];
    const std::string tap = "tap " + std::to_string(cell / cols) + " " + std::to_string(cell % cols) + "\nsettle";
    // A stretched image under the GUI's canvas lies over the whole board and has to take the press
    // in its place.
    platform::GameObject* cover = game.world().Create("Cover", game.gui().canvas());
    cover->AddComponent<platform::ui::RectTransform>()->SetStretch();
    cover->AddComponent<platform::ui::UiImage>();
    ASSERT_EQ(game.Play(tap), "");
    EXPECT_EQ(game.Dump()["cells"], before["cells"]);
    // The same tap with the cover gone must change the cells. Otherwise the check above could pass
    // just because the tap never hit anything that drops.
    cover->SetActive(false);
    ASSERT_EQ(game.Play(tap), "");
    EXPECT_NE(game.Dump()["cells"], before["cells"]);
}

TEST(Menus, AWinGoesBackToTheLevelsWithItsFlowersAndTheNextLevelOpen) {
    MenuGame game(0, 4);
    tamo::Bot bot;
    // The bot plays the level's real board to its end, so the number of stars is not fixed in
    // advance and is read from the dump.
    tamo::PlayWithBot(game.driver(), bot);
    ASSERT_EQ(game.Dump()["result"], "won");
    // The dump may list more stars than the map can show; five entries would still count as 3
    // flowers.
    const int stars = std::min<int>(3, static_cast<int>(game.Dump()["stars"].size()));
    ASSERT_GT(stars, 0);
    ASSERT_EQ(game.Play("idle"), "");
    EXPECT_TRUE(game.Dump().at("menu").is_null());
    EXPECT_EQ(game.map().Mode(), WorldBtnMode::Level);
    // The flowers the level brought home stand under its button.
    const auto* flowers = game.world().Find("StarFlowerLevel4", true)->GetComponent<StarFlowerLevel>();
    // A negative colour marks an empty place, so only entries of 0 and above count as flowers.
    EXPECT_EQ(std::count_if(flowers->colours.begin(), flowers->colours.end(), [](int c) { return c >= 0; }), stars);
    EXPECT_TRUE(flowers->shown);
    // Worlds() is indexed by level number here: entry 5 belongs to level 5, which the win on level
    // 4 must have unlocked.
    EXPECT_FALSE(game.map().Worlds()[5]->_WorldBTN->CheckLocked());
    ASSERT_EQ(game.Play("click WorldButton5\nidle\nsettle"), "");
    const auto next = game.Dump();
    EXPECT_EQ(next["level"], "0_5");
    EXPECT_EQ(next["result"], "playing");
    EXPECT_TRUE(next.at("menu").is_null());
    EXPECT_EQ(game.map().Mode(), WorldBtnMode::InGame);
}

TEST(Menus, ALossGoesBackToTheLevelsAndTheLevelPlaysAgain) {
    MenuGame game(0, 2, "red", kOneMoveShort);
    ASSERT_EQ(game.Play("settle\ntrace 0,0 0,1\nsettle\nidle\nwait 1"), "");
    EXPECT_EQ(game.Dump()["result"], "lost");
    // The map comes back over the round, the arrow on the level in the colour of a failure.
    EXPECT_EQ(game.map().Mode(), WorldBtnMode::Level);
    EXPECT_TRUE(game.map().Arrows[2]->shown);
    EXPECT_EQ(game.map().Arrows[2]->colourIndex, 2);
    EXPECT_EQ(game.Play("click NextButton"), "script line 1: there is no active control named \"NextButton\" to click");
    ASSERT_EQ(game.Play("click WorldButton2\nidle\nsettle"), "");
    const auto again = game.Dump();
    EXPECT_EQ(again["result"], "playing");
    EXPECT_EQ(again["movesLeft"], 1);
    EXPECT_TRUE(again.at("menu").is_null());
}

TEST(Menus, QuittingTheLevelGoesBackToItsWorldsLevels) {
    MenuGame game(0, 2);
    // The long wait gives the way back to the map time to finish before its mode is read.
    ASSERT_EQ(game.Play("settle\nkey Escape\nidle\nclick QuitButton\nwait 6\nidle"), "");
    EXPECT_EQ(game.map().Mode(), WorldBtnMode::Level);
    // Colour 0, where a loss leaves 2: quitting is not marked as a failure.
    EXPECT_EQ(game.map().Arrows[2]->colourIndex, 0);
    ASSERT_EQ(game.Play("click WorldButton2\nidle\nsettle"), "");
    EXPECT_EQ(game.Dump()["result"], "playing");
    EXPECT_EQ(game.Dump()["level"], "0_2");
}

TEST(Menus, ALayoutSwitchDuringASwipeEndsAndReopensTheMenu) {
    MenuGame game(0, 2);
    ASSERT_EQ(game.Play("settle\nkey Escape\nidle"), "");
    platform::CurrentWorldScope scope(game.world());
    game.gui()._Game->SetShapeSwiping(true);  // every press of the menu key does nothing now
    // Connecting the pad changes the layout and so rebuilds the open menu. With the menu key
    // blocked by the swipe, the rebuild has to reopen the menu without going through that key.
    game.gui().SetGamepadConnected(true);
    EXPECT_EQ(GameGUI::CurrentMenuType(), MenuType::Controller);
    EXPECT_TRUE(GameGUI::IsMenuOpen());
    game.gui()._Game->SetShapeSwiping(false);
    // One Escape must be enough to close the menu, restore player input and bring the time scale
    // back to 1, so the rebuild leaves no second pause behind.
    ASSERT_EQ(game.Play("key Escape\nidle"), "");
    EXPECT_FALSE(GameGUI::IsMenuOpen());
    EXPECT_EQ(game.gui()._Game->gameInputMode, Game::PLAYERINPUT);
    EXPECT_EQ(game.world().clock().timeScale, 1);
}

// The upright setting and a pad choose the layout; the switch shows the setting, not the layout.
TEST(Menus, TheLayoutFollowsTheUprightSettingAndAPad) {
    MenuGame game(0, 2);
    ASSERT_EQ(game.Play("settle\nkey Escape\nidle\nclick OptionsButton\nidle"), "");
    // One change to the settings or the pad, with the layout and the switch position expected
    // after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        MenuType layout;
        bool uprightShown;
    };
    GameGUI& gui = game.gui();
    // An ASSERT inside a lambda leaves only the lambda, so after a failure here the loop still
    // goes on to its own checks.
    const auto flipUpright = [&] { ASSERT_EQ(game.Play("click UprightToggle\nidle"), ""); };
    const auto pad = [&](bool connected) {
        platform::CurrentWorldScope scope(game.world());
        gui.SetGamepadConnected(connected);
        ASSERT_EQ(game.Play("idle"), "");  // the rebuilt menu has opened again
    };
    // The steps run in order and each starts from the state the last one left. Normal appears only
    // when the setting is upright and no pad is connected: unplugging the pad in the fourth step
    // keeps Controller because upright is still off, and the fifth step brings Normal back.
    const Step steps[] = {
        {"upright, no pad", [] {}, MenuType::Normal, true},
        {"a pad", [&] { pad(true); }, MenuType::Controller, true},
        {"upright off", flipUpright, MenuType::Controller, false},
        {"no pad", [&] { pad(false); }, MenuType::Controller, false},
        {"upright on", flipUpright, MenuType::Normal, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(GameGUI::CurrentMenuType(), step.layout);
        // The menu content is fetched anew in each step, since a layout switch rebuilds it and a
        // kept pointer could go stale.
        EXPECT_EQ(gui.currentMenuChild()->orientationToggle->isON(), step.uprightShown);
        EXPECT_EQ(gui.orientation().IsPortrait(), step.uprightShown);
        EXPECT_EQ(game.Dump()["menu"], "OptionsMenu") << "the options stay open through a rebuild";
    }
    // The switch was flipped twice, off and on again, so the saved value ends as true.
    EXPECT_EQ(game.Saves()["legacy"]["Sound.es"]["isPortrait"], true);
}

// The parameter says whether a pad is connected before the menu is first opened.
class BothLayouts : public testing::TestWithParam<bool> {};

// A pad is the only thing that rumbles on a desktop, and it brings the Controller layout.
TEST_P(BothLayouts, OfferTheVibrationSwitch) {
    MenuGame game(0, 2);
    if (GetParam()) {
        platform::CurrentWorldScope scope(game.world());
        game.gui().SetGamepadConnected(true);
    }
    ASSERT_EQ(game.Play("settle\nkey Escape\nidle\nclick OptionsButton\nidle"), "");
    MenuContent* content = game.gui().currentMenuChild();
    // Checks the layout first, so that each variant is known to test the switch in the menu it is
    // meant for.
    EXPECT_EQ(content->layout, GetParam() ? MenuType::Controller : MenuType::Normal);
    ASSERT_NE(content->vibrateToggle, nullptr);
    ASSERT_EQ(game.Play("click VibrationToggle\ndump"), "");
    EXPECT_EQ(game.Dump()["settings"]["vibration"], false);
    EXPECT_EQ(game.Dump()["settings"]["layout"], GetParam() ? "Controller" : "Normal");
    EXPECT_EQ(game.Dump()["menu"], "OptionsMenu");
}

INSTANTIATE_TEST_SUITE_P(Pad, BothLayouts, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Controller" : "Normal"; });

TEST(Menus, TheKeysWalkTheOptionsAndBackOutOnePanelAtATime) {
    MenuGame game(0, 2);
    // Down twice to Options, open it; Return flips the first switch (sound); Backspace goes
    // back to the in-game menu, Escape closes it.
    ASSERT_EQ(game.Play("settle\nkey Escape\nidle\nkey Down\nkey Down\nkey Return\nidle\nkey Return"), "");
    EXPECT_EQ(game.Dump()["menu"], "OptionsMenu");
    // Sound turning false proves that Return reached the focused switch, as nothing in this test
    // is clicked.
    EXPECT_EQ(game.Dump()["settings"]["sound"], false);
    ASSERT_EQ(game.Play("key Backspace\nidle"), "");
    EXPECT_EQ(game.Dump()["menu"], "InGameMenu");
    ASSERT_EQ(game.Play("key Escape\nidle"), "");
    EXPECT_TRUE(game.Dump().at("menu").is_null());
}

}  // namespace

namespace {

TEST(Menus, QuittingTheGameAsksFirstAndEndsTheRun) {
    MenuGame game(0, 2);
    int quits = 0;
    // Counts the quit requests, to show that neither Escape nor the cancel button raises one.
    auto heard = game.gui().quitRequested.Connect([&] { ++quits; });
    ASSERT_EQ(game.Play("settle\nkey Escape\nidle\nclick QuitGameButton\nidle"), "");
    EXPECT_EQ(game.Dump()["menu"], "QuitConfirm");
    ASSERT_EQ(game.Play("key Escape\nidle"), "");  // the question goes, the menu stays
    EXPECT_EQ(game.Dump()["menu"], "InGameMenu");
    ASSERT_EQ(game.Play("click QuitGameButton\nidle\nclick QuitCancelButton\nidle"), "");
    EXPECT_EQ(game.Dump()["menu"], "InGameMenu");
    EXPECT_EQ(quits, 0);
    // The script ends on the click, because confirming stops the driver.
    ASSERT_EQ(game.Play("click QuitGameButton\nidle\nclick QuitConfirmButton"), "");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(game.driver().stopped());
}

}  // namespace
