// Built actions heard through the input system: the phases of each kind, the "Press" interaction,
// composites in their three modes, the stick dead zone, the order in which actions sharing a key
// report, enabling and disabling, and a press and release never sharing a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

constexpr float kFrame = 1 / 60.f;
constexpr int kKeyboard = 1;

// Reports the parser's message as a test failure first; std::get then throws on the error variant,
// so no test goes on with a missing set.
InputActionSetData SetOf(const std::string& text) {
    auto parsed = ParseInputActionSet(text);
    if (auto* error = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *error;
    return std::get<InputActionSetData>(parsed);
}

// Every report of the actions it listens to, as "Name started (x,y)".
struct Journal {
    std::vector<std::string> lines;
    std::vector<Connection> connections;
    // The callbacks keep a pointer to this journal and a reference to the action, so both must
    // stay where they are for as long as the action can report.
    void Listen(InputAction& action) {
        // Builds one callback per phase; the phase is held as a bare pointer, which works because
        // the callers pass string literals.
        const auto note = [this, &action](const char* phase) {
            return [this, &action, phase](const InputAction::CallbackContext& c) {
                lines.push_back(action.name() + " " + phase + " (" + Fmt(c.value.x) + "," + Fmt(c.value.y) + ")");
            };
        };
        connections.push_back(action.started.Connect(note("started")));
        connections.push_back(action.performed.Connect(note("performed")));
        connections.push_back(action.canceled.Connect(note("canceled")));
    }
    // %g drops trailing zeros and keeps six significant digits, so 1 becomes "1" and the square
    // root of one half becomes "0.707107", the forms the expected lines use.
    static std::string Fmt(float v) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
        return text;
    }
    // Leaves the journal empty, so each check sees only what was reported since the one before.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

struct Keys {
    World world;
    // Declared after the world it is taken from, since members are initialised in that order.
    InputSystem& input = world.Get<InputSystem>();
    // Each call takes exactly one frame, so successive calls are successive frames to the actions.
    void Set(const std::string& key, float value) {
        input.FeedControl(kKeyboard, key, value);
        world.Step(kFrame);
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(InputActionTest, AButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
    Keys keys;
    InputActionSet set(SetOf(R"J({"maps": [{"name": "M", "actions": [{"name": "Jump", "type": "Button"}],
        "bindings": [{"path": "<Keyboard>/space", "action": "Jump"}, {"path": "<Keyboard>/z", "action": "Jump"}]}]})J"));
    Journal journal;
    journal.Listen(set["M"]["Jump"]);
    keys.Set("space", 1);
    EXPECT_TRUE(journal.Take().empty()) << "a map is off until enabled";
    // Lets the key go before the map is enabled, so that the next press is a fresh one.
    keys.Set("space", 0);
    set["M"].Enable();
    keys.Set("space", 1);
    EXPECT_EQ(journal.Take(), (Lines{"Jump started (1,0)", "Jump performed (1,0)"}));
    EXPECT_TRUE(set["M"]["Jump"].InProgress());
    keys.Set("z", 1);  // a second control on the held action changes nothing
    // The z key still holds the action, so letting go of space reports nothing; only the last
    // release cancels.
    keys.Set("space", 0);
    EXPECT_TRUE(journal.Take().empty());
    keys.Set("z", 0);
    EXPECT_EQ(journal.Take(), (Lines{"Jump canceled (0,0)"}));
}

TEST(InputActionTest, OneKeyDrivingTwoActionsReportsThemInTheOrderTheyWereMade) {
    Keys keys;
    // The bindings name Select before Tap while the actions are listed the other way round, so the
    // expected order shows that the actions' order counts. Pressing space also drives anyKey,
    // which brings in the second map.
    const std::string text = R"J({"maps": [
        {"name": "A", "actions": [{"name": "Tap", "type": "Button"}, {"name": "Select", "type": "Button"}],
         "bindings": [{"path": "<Keyboard>/space", "action": "Select"}, {"path": "<Keyboard>/space", "action": "Tap"}]},
        {"name": "B", "actions": [{"name": "Any", "type": "Button"}],
         "bindings": [{"path": "<Keyboard>/anyKey", "action": "Any"}]}]})J";
    InputActionSet first(SetOf(text));
    InputActionSet second(SetOf(text));
    Journal journal;
    for (InputActionSet* set : {&first, &second}) {
        for (InputAction* action : set->actions()) journal.Listen(*action);
    }
    // Enabled in another order than made: the reports keep the order of making.
    second.Enable();
    first["B"].Enable();
    first["A"].Enable();
    keys.Set("space", 1);
    const Lines once = {"Tap started (1,0)",      "Tap performed (1,0)", "Select started (1,0)",
                        "Select performed (1,0)", "Any started (1,0)",   "Any performed (1,0)"};
    // All of the first set reports before the second, although the second was enabled first.
    Lines both = once;
    both.insert(both.end(), once.begin(), once.end());
    EXPECT_EQ(journal.Take(), both);
}

TEST(InputActionTest, ValueActionsReportEveryChangeAndPassThroughReportsZeroToo) {
    Keys keys;
    InputActionSet set(SetOf(R"J({"maps": [{"name": "M",
        "actions": [{"name": "Steer", "type": "Value"}, {"name": "Watch", "type": "PassThrough"}],
        "bindings": [
          {"path": "2DVector", "action": "Steer", "isComposite": true},
          {"name": "up", "path": "<Keyboard>/w", "action": "Steer", "isPartOfComposite": true},
          {"name": "right", "path": "<Keyboard>/d", "action": "Steer", "isPartOfComposite": true},
          {"path": "<Keyboard>/w", "action": "Watch"}]}]})J"));
    Journal journal;
    journal.Listen(set["M"]["Steer"]);
    journal.Listen(set["M"]["Watch"]);
    set.Enable();
    keys.Set("w", 1);
    keys.Set("d", 1);
    keys.Set("w", 0);
    keys.Set("d", 0);
    // Frame by frame: w starts and performs Steer and performs Watch; adding d turns Steer to the
    // normalised diagonal; releasing w leaves (1,0) and makes Watch perform with zero; releasing d
    // cancels Steer. The pass-through action never starts or cancels, while the value action
    // answers a return to zero with a cancel instead of a perform.
    EXPECT_EQ(journal.Take(), (Lines{"Steer started (0,1)", "Steer performed (0,1)", "Watch performed (1,0)",
                                     "Steer performed (0.707107,0.707107)", "Steer performed (1,0)",
                                     "Watch performed (0,0)", "Steer canceled (0,0)"}));
}

TEST(InputActionTest, CompositeModesAndTheStickDeadZoneShapeTheValue) {
    struct Case {
        const char* composite;
        const char* processors;
        std::vector<std::pair<const char*, float>> keys;
        Vec2 expected;
    };
    // The dead zone rescales what lies between min and max: 0.5 gives (0.5 - 0.4) / (0.6 - 0.4) =
    // 0.5, while 0.3 falls below min and becomes 0, and 0.8 lies above max and becomes 1.
    const Case cases[] = {
        {"2DVector", "", {{"w", 1}, {"d", 1}}, {0.707107f, 0.707107f}},  // digital, normalised
        {"2DVector(mode=1)", "", {{"w", 1}, {"d", 1}}, {1, 1}},          // digital
        {"2DVector(mode=2)", "", {{"w", 1}, {"d", 0.3f}}, {0.3f, 1}},    // analog
        {"2DVector(mode=1)", "", {{"w", 1}, {"d", 0.3f}}, {0, 1}},       // digital: 0.3 is not pressed
        {"2DVector(mode=2)", "StickDeadzone(min=0.4,max=0.6)", {{"d", 0.3f}}, {0, 0}},
        {"2DVector(mode=2)", "StickDeadzone(min=0.4,max=0.6)", {{"d", 0.5f}}, {0.5f, 0}},
        {"2DVector(mode=2)", "StickDeadzone(min=0.4,max=0.6)", {{"d", 0.8f}}, {1, 0}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no key stays held from the case before.
        Keys keys;
        // Only up and right are bound; the missing left and down parts add nothing to the value.
        InputActionSet set(SetOf(std::string(R"J({"maps": [{"name": "M", "actions": [{"name": "Look",
            "type": "PassThrough", "processors": ")J") +
                                 c.processors + R"J("}], "bindings": [
            {"path": ")J" + c.composite +
                                 R"J(", "action": "Look", "isComposite": true},
            {"name": "up", "path": "<Keyboard>/w", "action": "Look", "isPartOfComposite": true},
            {"name": "right", "path": "<Keyboard>/d", "action": "Look", "isPartOfComposite": true}]}]})J"));
        set.Enable();
        // Changes to different keys fed together arrive in the same frame, so one step is enough
        // here, unlike two changes to one key.
        for (const auto& [key, value] : c.keys) keys.input.FeedControl(kKeyboard, key, value);
        keys.world.Step(kFrame);
        const Vec2 value = set["M"]["Look"].ReadValue();
        EXPECT_NEAR(value.x, c.expected.x, 1e-4) << c.composite << " " << c.processors;
        EXPECT_NEAR(value.y, c.expected.y, 1e-4) << c.composite << " " << c.processors;
    }
}

TEST(InputActionTest, PressOnAValueStartsOncePastThePressPointAndEndsBelowTheReleasePoint) {
    Keys keys;
    InputActionSet set(SetOf(R"J({"maps": [{"name": "M",
        "actions": [{"name": "Move", "type": "Value", "interactions": "Press"}],
        "bindings": [{"path": "2DVector(mode=2)", "action": "Move", "isComposite": true},
          {"name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true}]}]})J"));
    Journal journal;
    journal.Listen(set["M"]["Move"]);
    set.Enable();
    // 0.3 is too little to start; 0.6 starts and performs; 0.9 and 0.4 report nothing as the press
    // goes on; 0.3 cancels, and 0.7 starts anew. So 0.4 is enough to keep a press going, and the
    // cancel carries the value at that moment, (0.3,0), not zero.
    for (float v : {0.3f, 0.6f, 0.9f, 0.4f, 0.3f, 0.7f}) keys.Set("d", v);
    EXPECT_EQ(journal.Take(), (Lines{"Move started (0.6,0)", "Move performed (0.6,0)", "Move canceled (0.3,0)",
                                     "Move started (0.7,0)", "Move performed (0.7,0)"}));
}

TEST(InputActionTest, DisablingAnActionUnderWayCancelsItAndAHandlerMayDisableOthers) {
    Keys keys;
    InputActionSet set(SetOf(R"J({"maps": [
        {"name": "Menu", "actions": [{"name": "Open", "type": "Button"}],
         "bindings": [{"path": "<Keyboard>/escape", "action": "Open"}]},
        {"name": "Play", "actions": [{"name": "Hold", "type": "Button"}, {"name": "Esc", "type": "Button"}],
         "bindings": [{"path": "<Keyboard>/space", "action": "Hold"}, {"path": "<Keyboard>/escape", "action": "Esc"}]}]})J"));
    Journal journal;
    // The journal connects before the handler below, so "Open performed" is written ahead of the
    // cancel that the handler causes.
    for (InputAction* action : set.actions()) journal.Listen(*action);
    // Opening the menu switches play off, as a menu does: play's own escape is not heard then.
    auto opens = set["Menu"]["Open"].performed.Connect([&](const auto&) { set["Play"].Disable(); });
    set.Enable();
    keys.Set("space", 1);
    // Throws away Hold's started and performed lines, which are not the point here.
    journal.Take();
    keys.Set("escape", 1);
    // Open and Esc share the key, but Open was made first, so its handler has disabled Play before
    // Esc gets its turn. Hold is cancelled with zero even though space is still down.
    EXPECT_EQ(journal.Take(), (Lines{"Open started (1,0)", "Open performed (1,0)", "Hold canceled (0,0)"}));
    EXPECT_FALSE(set["Play"].enabled());
}

TEST(InputActionTest, APressAndAReleaseFedTogetherTakeTwoFrames) {
    Keys keys;
    InputActionSet set(SetOf(R"J({"maps": [{"name": "M", "actions": [{"name": "Jump", "type": "Button"}],
        "bindings": [{"path": "<Keyboard>/space", "action": "Jump"}]}]})J"));
    set.Enable();
    keys.input.FeedControl(kKeyboard, "space", 1);
    // The second change of the same key waits for the next frame; applied at once, it would hide
    // the press from anything that looks once a frame.
    keys.input.FeedControl(kKeyboard, "space", 0);
    keys.world.Step(kFrame);
    EXPECT_TRUE(set["M"]["Jump"].InProgress());
    keys.world.Step(kFrame);
    EXPECT_FALSE(set["M"]["Jump"].InProgress());
}
