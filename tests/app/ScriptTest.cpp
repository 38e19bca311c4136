/*
 * Hands script texts to ParseScript and checks the commands or the error that come back. A good
 * text gives no error and a list of commands in the order written, each with its kind and the
 * fields that kind uses, such as cells, seconds, frames, a code or a name. A bad text gives an
 * error that opens with the number of the line at fault, and no commands. The tests share no state
 * and perform no command, so they pin down only what can be told from the text itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/Script.h"

using tamo::CellRef;
using tamo::ParseScript;
using Kind = tamo::ScriptCommand::Kind;

// Twelve lines give ten commands, since the comment line and the blank line give none: wait is
// command 6 and frames command 7. The last line, idle, ends without a newline and must still be
// read.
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
    // The row comes first, then the column, and the comment that follows on the same line is
    // dropped.
    EXPECT_EQ(script.commands[1].cells, (std::vector<CellRef>{{0, 3}}));
    EXPECT_EQ(script.commands[1].line, 3);
    EXPECT_EQ(script.commands[2].cells, (std::vector<CellRef>{{0, 0}, {0, 1}, {1, 1}}));
    EXPECT_DOUBLE_EQ(script.commands[6].seconds, 0.5);
    EXPECT_EQ(script.commands[7].frames, 12);
    EXPECT_EQ(script.commands[8].kind, Kind::Dump);
    EXPECT_EQ(script.commands[9].kind, Kind::Idle);
}

TEST(ScriptTest, TheFirstBadLineStopsTheScriptWithItsNumber) {
    // A negative row, as in "tap -1 0", is refused with the same message as a missing column. The
    // name after click is a single word, so "Next Button" counts as two names.
    const std::pair<const char*, const char*> cases[] = {
        {"settle\ntap 1\n", "script line 2: tap needs a row and a column"},
        {"trace 1;2\n", "script line 1: trace cells are written R,C"},
        {"settle\n\nwait soon", "script line 3: wait needs a number"},
        {"frames -2", "script line 1: frames needs a whole number"},
        {"jump 1 2", "script line 1: unknown command 'jump'"},
        {"release now", "script line 1: release takes nothing"},
        {"idle 2", "script line 1: idle takes nothing"},
        {"tap -1 0", "script line 1: tap needs a row and a column"},
        {"click", "script line 1: click needs one name"},
        {"click Next Button", "script line 1: click needs one name"},
        {"scene", "script line 1: scene needs one name"},
    };
    for (auto [text, message] : cases) {
        const auto script = ParseScript(text);
        ASSERT_TRUE(script.error) << text;
        // Searching backwards from position 0 can match only at the very start, so each expected
        // text is a prefix: the line number must be right, while the tail of the message may be
        // left out.
        EXPECT_EQ(script.error->message.rfind(message, 0), 0u) << script.error->message;
        // The first and third cases have a good settle before the bad line, and even that command
        // must not come back: a script is read whole or not at all.
        EXPECT_TRUE(script.commands.empty());
    }
}

// A key name runs to the end of its line, because SDL's names may hold spaces: "key Keypad Enter"
// is one command with one key.
TEST(ScriptTest, ReadsKeyAndPadLinesBySdlsNames) {
    const auto script = ParseScript(
        "key Escape\nkeydown Left\nkeyup left\nkey Keypad Enter\n"
        "connect pad ps\npad a\npaddown dpup\npadup start\nstick 0.5 -1 0.25\ndisconnect pad\n");
    ASSERT_FALSE(script.error) << script.error->message;
    // The count has to hold before the loop below reads ten entries by index.
    ASSERT_EQ(script.commands.size(), 10u);
    const Kind kinds[] = {Kind::Key, Kind::KeyDown, Kind::KeyUp, Kind::Key,   Kind::ConnectPad,
                          Kind::Pad, Kind::PadDown, Kind::PadUp, Kind::Stick, Kind::DisconnectPad};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(script.commands[1].code, script.commands[2].code) << "key names in any case";
    EXPECT_NE(script.commands[0].code, script.commands[1].code);
    EXPECT_EQ(script.commands[4].code, static_cast<int>(tamo::PadKind::PlayStation));
    EXPECT_NE(script.commands[5].code, script.commands[6].code);
    EXPECT_FLOAT_EQ(script.commands[8].x, 0.5f);
    EXPECT_FLOAT_EQ(script.commands[8].y, -1);
    // The third number of a stick line is a time, kept in the same field that wait fills.
    EXPECT_DOUBLE_EQ(script.commands[8].seconds, 0.25);
}

// A stick line sets X and Y together with a time, while an input stick line moves one axis of one
// stick, so the two parse to different kinds.
TEST(ScriptTest, ReadsTheStickAndThePadsComingAndGoingOfARecordedGame) {
    const auto script = ParseScript(
        "at 3\ninput connect pad switch\ninput stick left y -0.25\ninput stick right x 1\n"
        "input pad down a\ninput disconnect pad\n");
    ASSERT_FALSE(script.error) << script.error->message;
    ASSERT_EQ(script.commands.size(), 6u);
    const Kind kinds[] = {Kind::At,         Kind::InputConnectPad, Kind::InputStick,
                          Kind::InputStick, Kind::InputPad,        Kind::InputDisconnectPad};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(script.commands[1].code, static_cast<int>(tamo::PadKind::Switch));
    EXPECT_EQ(script.commands[2].code, SDL_CONTROLLER_AXIS_LEFTY);
    // The line's one value is kept in x whichever axis it moves; here code says that it belongs to
    // the left stick's Y.
    EXPECT_FLOAT_EQ(script.commands[2].x, -0.25f);
    EXPECT_EQ(script.commands[3].code, SDL_CONTROLLER_AXIS_RIGHTX);
    EXPECT_FLOAT_EQ(script.commands[3].x, 1);
    // Every kind is read back from the name it is written with.
    for (auto kind : {tamo::PadKind::Xbox, tamo::PadKind::PlayStation, tamo::PadKind::Switch, tamo::PadKind::Generic}) {
        const auto connect = ParseScript(std::string("input connect pad ") + tamo::PadKindName(kind));
        // A failure here leaves the test before commands[0] is read, as a refused script has no
        // commands.
        ASSERT_FALSE(connect.error) << tamo::PadKindName(kind);
        EXPECT_EQ(connect.commands[0].code, static_cast<int>(kind)) << tamo::PadKindName(kind);
    }
}

TEST(ScriptTest, BadKeyAndPadLinesSayWhatTheyNeed) {
    // Besides missing words, the values are checked: "stick 2 0 1" is out of range, "stick 0 1 -1"
    // has a negative time, and nan is refused though it is neither below -1 nor above 1.
    const std::pair<const char*, const char*> cases[] = {
        {"key", "script line 1: key needs a key by SDL's name"},
        {"keydown Wobble", "script line 1: keydown needs a key by SDL's name"},
        {"connect pad", "script line 1: connect needs 'pad' and a kind"},
        {"connect pad joystick", "script line 1: connect needs 'pad' and a kind"},
        {"disconnect", "script line 1: disconnect takes 'pad'"},
        {"pad", "script line 1: pad needs a button by SDL's name"},
        {"padup trigger", "script line 1: padup needs a button"},
        {"stick 0 0", "script line 1: stick needs X and Y"},
        {"stick 2 0 1", "script line 1: stick needs X and Y from -1 to 1"},
        {"stick 0 1 -1", "script line 1: stick needs X and Y"},
        {"at 3\ninput stick left", "script line 2: input stick needs left or right"},
        {"input stick middle x 0", "script line 1: input stick needs left or right"},
        {"input stick left z 0", "script line 1: input stick needs left or right, x or y"},
        {"input stick right y 1.5", "script line 1: input stick needs left or right, x or y and a value"},
        {"input stick left x nan", "script line 1: input stick needs"},
        {"input stick left x 0 0", "script line 1: input stick needs"},
        {"input connect pad", "script line 1: input connect needs 'pad' and a kind"},
        {"input connect pad wiimote", "script line 1: input connect needs 'pad' and a kind"},
        {"input connect ps", "script line 1: input connect needs 'pad'"},
        {"input disconnect", "script line 1: input disconnect takes 'pad'"},
        {"input disconnect pad now", "script line 1: input disconnect takes 'pad'"},
        {"input wheel 3", "script line 1: input needs pointer, key, pad, stick, connect or disconnect"},
    };
    for (auto [text, message] : cases) {
        const auto script = ParseScript(text);
        ASSERT_TRUE(script.error) << text;
        EXPECT_EQ(script.error->message.rfind(message, 0), 0u) << script.error->message;
    }
}

TEST(ScriptTest, ClickAndSceneNameOneThing) {
    const auto script = ParseScript("click NextButton\nscene GameScene");
    ASSERT_FALSE(script.error);
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].kind, Kind::Click);
    EXPECT_EQ(script.commands[0].name, "NextButton");
    EXPECT_EQ(script.commands[1].kind, Kind::Scene);
    EXPECT_EQ(script.commands[1].name, "GameScene");
}
