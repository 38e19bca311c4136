#include <gtest/gtest.h>

#include "app/Script.h"

using tamo::CellRef;
using tamo::ParseScript;
using Kind = tamo::ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    const auto script = ParseScript(
        "# a round\n"
        "settle\n"
        "tap 0 3   # throw into column 3\n"
        "\n"
        "trace 0,0 0,1 1,1\n"
        "press 2 2\nmove 2 3\nrelease\n"
        "wait 0.5\nframes 12\ndump\nidle");
    ASSERT_FALSE(script.error);
    ASSERT_EQ(script.commands.size(), 10u);
    EXPECT_EQ(script.commands[1].kind, Kind::Tap);
    EXPECT_EQ(script.commands[1].cells, (std::vector<CellRef>{{0, 3}}));
    EXPECT_EQ(script.commands[1].line, 3);
    EXPECT_EQ(script.commands[2].cells, (std::vector<CellRef>{{0, 0}, {0, 1}, {1, 1}}));
    EXPECT_DOUBLE_EQ(script.commands[6].seconds, 0.5);
    EXPECT_EQ(script.commands[7].frames, 12);
    EXPECT_EQ(script.commands[8].kind, Kind::Dump);
    EXPECT_EQ(script.commands[9].kind, Kind::Idle);
}

TEST(ScriptTest, TheFirstBadLineStopsTheScriptWithItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"settle\ntap 1\n", "script line 2: tap needs a row and a column"},
        {"trace 1;2\n", "script line 1: trace cells are written R,C"},
        {"settle\n\nwait soon", "script line 3: wait needs a number"},
        {"frames -2", "script line 1: frames needs a whole number"},
        {"jump 1 2", "script line 1: unknown command 'jump'"},
        {"release now", "script line 1: release takes nothing"},
        {"idle 2", "script line 1: idle takes nothing"},
        {"tap -1 0", "script line 1: tap needs a row and a column"},
        {"click", "script line 1: click needs the name of an object"},
        {"click Next Button", "script line 1: click needs one object name"},
        {"key", "script line 1: key needs a key's name"},
    };
    for (auto [text, message] : cases) {
        const auto script = ParseScript(text);
        ASSERT_TRUE(script.error) << text;
        EXPECT_EQ(script.error->message.rfind(message, 0), 0u) << script.error->message;
        EXPECT_TRUE(script.commands.empty());
    }
}

TEST(ScriptTest, ClickNamesAnObjectAndKeyAKeyThatMayHaveSpaces) {
    const auto script = ParseScript("click NextButton\nkey Escape\nkey Keypad Enter");
    ASSERT_FALSE(script.error);
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].kind, Kind::Click);
    EXPECT_EQ(script.commands[0].name, "NextButton");
    EXPECT_EQ(script.commands[1].kind, Kind::Key);
    EXPECT_EQ(script.commands[1].name, "Escape");
    EXPECT_EQ(script.commands[2].name, "Keypad Enter");
}
