/*
 * Checks how commands travel through Navigation and which key names stand for which command. Send
 * asks the listeners from the newest to the oldest until one returns true, and itself returns
 * whether any did. Key names are looked up separately by NavCommandForKey.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "platform/ui/Navigation.h"

using namespace platform::ui;

TEST(Navigation, TheNewestListenerHearsFirstAndATakenCommandGoesNoFurther) {
    platform::World world;
    Navigation& nav = world.Get<Navigation>();
    std::vector<std::string> heard;
    const int menu = nav.Listen([&](NavCommand c) {
        heard.emplace_back("menu");
        return c == NavCommand::Menu;
    });
    const int panel = nav.Listen([&](NavCommand c) {
        heard.emplace_back("panel");
        return c == NavCommand::Down;
    });
    EXPECT_TRUE(nav.Send(NavCommand::Down));
    EXPECT_TRUE(nav.Send(NavCommand::Menu));
    EXPECT_FALSE(nav.Send(NavCommand::Submit));
    // Down stops at the panel; Menu is let through by the panel and taken by the menu; Submit is
    // refused by both, so five calls in all.
    EXPECT_EQ(heard, (std::vector<std::string>{"panel", "panel", "menu", "panel", "menu"}));
    nav.StopListening(panel);
    heard.clear();
    // A listener that stops another one during a send: the stopped one is not asked.
    nav.Listen([&](NavCommand) {
        // This listener is the newest, so it removes the menu before its turn in the same send.
        nav.StopListening(menu);
        return false;
    });
    EXPECT_FALSE(nav.Send(NavCommand::Menu));
    EXPECT_TRUE(heard.empty());
}

struct KeyCase {
    const char* key;
    // Empty for a key without a command. Case counts: "Escape" maps, "escape" does not.
    std::optional<NavCommand> command;
};

class KeyNames : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyNames, MapToTheirCommands) { EXPECT_EQ(NavCommandForKey(GetParam().key), GetParam().command); }

INSTANTIATE_TEST_SUITE_P(Keys, KeyNames,
                         testing::Values(KeyCase{"Up", NavCommand::Up}, KeyCase{"Left", NavCommand::Left},
                                         KeyCase{"Return", NavCommand::Submit}, KeyCase{"Space", NavCommand::Submit},
                                         KeyCase{"Backspace", NavCommand::Back}, KeyCase{"Escape", NavCommand::Menu},
                                         KeyCase{"Q", std::nullopt}, KeyCase{"escape", std::nullopt}));
