// The action set read from its JSON text: actions and their kinds, bindings by control path,
// 2-D composites with their parts and modes, processors with parameters, interactions, and the
// faults that stop a set from being read.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/input/InputActionSetFile.h"

using namespace platform;

namespace {

// Reports a parse error as a test failure and then returns an empty set, so a caller has to assert
// the number of maps, or that a map was found, before reaching into the result.
InputActionSetData Parsed(const std::string& text) {
    auto parsed = ParseInputActionSet(text);
    if (auto* error = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *error;
    return std::get_if<InputActionSetData>(&parsed) ? std::get<InputActionSetData>(parsed) : InputActionSetData{};
}

// A file that cannot be opened gives empty text here, and the fault then shows up when that text
// is parsed.
std::string GameSet() {
    std::ifstream in(std::string(TAMO_DATA_DIR) + "/input/ControllerInput.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pointer leads into the given set, so the set must outlive it. Null means that no map has the
// name.
const InputActionMapData* MapNamed(const InputActionSetData& set, const std::string& name) {
    for (const auto& map : set.maps) {
        if (map.name == name) return &map;
    }
    return nullptr;
}

// Keeps the order of the file and includes composite headers and their parts, since all of them
// name the action they belong to.
std::vector<std::string> PathsOf(const InputActionMapData& map, const std::string& action) {
    std::vector<std::string> paths;
    for (const auto& binding : map.bindings) {
        if (binding.action == action) paths.push_back(binding.path);
    }
    return paths;
}

}  // namespace

TEST(ActionSetFileTest, ReadsMapsActionsBindingsCompositesProcessorsAndInteractions) {
    // One small set with an example of each feature: three action types, a processor with two
    // parameters, interactions on an action and on a binding, and a composite followed by two of
    // its parts.
    const auto set = Parsed(R"J({"name": "Set", "maps": [{"name": "Play",
        "actions": [
          {"name": "Move", "type": "Value", "expectedControlType": "Axis", "interactions": "Press"},
          {"name": "Look", "type": "PassThrough", "expectedControlType": "Vector2",
           "processors": "StickDeadzone(min=0.4,max=0.6)"},
          {"name": "Jump", "type": "Button"}],
        "bindings": [
          {"path": "<Gamepad>/leftStick", "action": "Move"},
          {"name": "2D Vector", "path": "2DVector(mode=1)", "action": "Move", "isComposite": true},
          {"name": "up", "path": "<Keyboard>/upArrow", "action": "Move", "isPartOfComposite": true},
          {"name": "left", "path": "<Keyboard>/leftArrow", "action": "Move", "isPartOfComposite": true},
          {"path": "<Gamepad>/leftStick/up", "action": "Jump", "interactions": "Press"}]}],
        "controlSchemes": []})J");
    // Sizes are asserted before elements are indexed, so a short list ends the test instead of
    // reading past its end.
    ASSERT_EQ(set.maps.size(), 1u);
    const auto& map = set.maps[0];
    ASSERT_EQ(map.actions.size(), 3u);
    EXPECT_EQ(map.actions[0].type, ActionType::Value);
    EXPECT_EQ(map.actions[0].expectedControlType, "Axis");
    ASSERT_EQ(map.actions[0].interactions.size(), 1u);
    EXPECT_EQ(map.actions[0].interactions[0].name, "Press");
    EXPECT_EQ(map.actions[1].type, ActionType::PassThrough);
    ASSERT_EQ(map.actions[1].processors.size(), 1u);
    EXPECT_EQ(map.actions[1].processors[0].name, "StickDeadzone");
    // The second argument is the value for a missing parameter. It is 0 here, so 0.4 can only have
    // come from the text.
    EXPECT_FLOAT_EQ(map.actions[1].processors[0].Parameter("min", 0), 0.4f);
    EXPECT_FLOAT_EQ(map.actions[1].processors[0].Parameter("max", 0), 0.6f);
    EXPECT_EQ(map.actions[2].type, ActionType::Button);
    ASSERT_EQ(map.bindings.size(), 5u);
    // Composites are not nested: the header and its parts stay neighbours in one flat list, where
    // a part belongs to the header before it. Here entry 1 is the header and entries 2 and 3 are
    // its parts.
    EXPECT_TRUE(map.bindings[1].isComposite);
    // The mode stays in the path as written.
    EXPECT_EQ(map.bindings[1].path, "2DVector(mode=1)");
    EXPECT_TRUE(map.bindings[2].isPartOfComposite);
    EXPECT_EQ(map.bindings[3].name, "left");
    EXPECT_EQ(map.bindings[4].interactions.at(0).name, "Press");
}

TEST(ActionSetFileTest, CallListsWithAndWithoutParameters) {
    struct Case {
        const char* text;
        bool readable;
        std::vector<std::string> names;
    };
    // A space after the comma between calls is accepted, but a comma with nothing after it, an
    // unclosed bracket and a value that is not a number make the whole list unreadable.
    const Case cases[] = {
        {"", true, {}},
        {"Press", true, {"Press"}},
        {"StickDeadzone(min=0.9,max=0.91)", true, {"StickDeadzone"}},
        {"StickDeadzone(min=0.1), Invert", true, {"StickDeadzone", "Invert"}},
        {"Press,Hold", true, {"Press", "Hold"}},
        {"StickDeadzone(min=", false, {}},
        {"StickDeadzone(min=zero)", false, {}},
        {"Press,", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<InputCall> calls;
        EXPECT_EQ(ParseInputCalls(c.text, calls), c.readable) << c.text;
        // For unreadable text only the result is checked, not what the list holds by then.
        if (!c.readable) continue;
        std::vector<std::string> names;
        for (const auto& call : calls) names.push_back(call.name);
        EXPECT_EQ(names, c.names) << c.text;
    }
}

TEST(ActionSetFileTest, FaultsNameWhatIsWrong) {
    // Puts the given actions and bindings into an otherwise complete set with one map, so the only
    // fault in the text is the one the case is about.
    const auto wrap = [](const std::string& actions, const std::string& bindings) {
        return R"J({"maps": [{"name": "Play", "actions": [)J" + actions + R"J(], "bindings": [)J" + bindings + "]}]}";
    };
    // A correct action for the binding cases to refer to; listed twice, it becomes the case of the
    // duplicate name.
    const std::string jump = R"J({"name": "Jump", "type": "Button"})J";
    struct Case {
        std::string text;
        std::string says;
    };
    // The cases go from the outside in: the text itself, its top level, actions, bindings, then
    // composites and their parts. Each gives a piece of the message expected, so the rest of the
    // wording may change without breaking the test.
    const Case cases[] = {
        {"not json", "not JSON"},
        {"[]", "not a JSON object"},
        {"{}", "no list of maps"},
        {wrap(R"J({"name": "Jump", "type": "Hold"})J", ""), "unknown type 'Hold'"},
        {wrap(R"J({"type": "Button"})J", ""), "has no name"},
        {wrap(jump + "," + jump, ""), "two actions named Jump"},
        {wrap(jump, R"J({"path": "<Keyboard>/space", "action": "Run"})J"), "names the action 'Run'"},
        {wrap(jump, R"J({"path": "space", "action": "Jump"})J"), "no control path"},
        {wrap(jump, R"J({"name": "up", "path": "<Keyboard>/w", "action": "Jump", "isPartOfComposite": true})J"),
         "part without a composite"},
        {wrap(jump, R"J({"path": "1DAxis", "action": "Jump", "isComposite": true})J"), "other than 2DVector"},
        {wrap(jump, R"J({"path": "2DVector", "action": "Jump", "isComposite": true},
                       {"name": "forward", "path": "<Keyboard>/w", "action": "Jump", "isPartOfComposite": true})J"),
         "not up, down, left or right"},
        {wrap(jump, R"J({"path": "<Keyboard>/space", "action": "Jump", "processors": "Dead(zone)"})J"),
         "\"processors\" cannot be read"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseInputActionSet(c.text);
        const auto* error = std::get_if<std::string>(&parsed);
        // Stops here if the text was read without complaint, since the next line follows the
        // pointer.
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_NE(error->find(c.says), std::string::npos) << *error;
    }
}

// The game's own set holds the player-facing bindings of the three maps.
TEST(ActionSetFileTest, TheGamesSetBindsKeysAndPadButtonsToItsActions) {
    const auto set = Parsed(GameSet());
    EXPECT_EQ(set.name, "ControllerInput");
    const auto* gameplay = MapNamed(set, "Gameplay");
    const auto* menu = MapNamed(set, "Menu");
    const auto* listeners = MapNamed(set, "Listeners");
    // The three pointers are followed below, so a missing map has to end the test at this point.
    ASSERT_TRUE(gameplay && menu && listeners);
    using Paths = std::vector<std::string>;
    // These lists are compared whole and in order, so adding, removing or moving a binding in the
    // game's file means changing them too.
    EXPECT_EQ(PathsOf(*gameplay, "TapSwipe"),
              (Paths{"<Gamepad>/buttonSouth", "<Keyboard>/space", "<Keyboard>/z", "<Keyboard>/enter",
                     "<AndroidGamepadXboxController>/buttonSouth", "<iOSGameController>/buttonSouth"}));
    // Two composites appear among the paths, each followed by its four directions: the one with
    // mode 2 by the pad's buttons and the one with mode 1 by the arrow keys.
    EXPECT_EQ(PathsOf(*gameplay, "Move"),
              (Paths{"<Gamepad>/leftStick", "<Joystick>/stick/left", "2DVector(mode=2)", "<Gamepad>/dpad/up",
                     "<Gamepad>/dpad/down", "<Gamepad>/dpad/left", "<Gamepad>/dpad/right", "2DVector(mode=1)",
                     "<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow", "<Keyboard>/rightArrow"}));
    EXPECT_EQ(PathsOf(*gameplay, "TouchWorld"),
              (Paths{"<Keyboard>/tab", "<Gamepad>/leftStickPress", "<Gamepad>/rightStickPress"}));
    EXPECT_EQ(PathsOf(*menu, "StartButton"), (Paths{"<Gamepad>/start", "<Keyboard>/escape"}));
    EXPECT_EQ(PathsOf(*menu, "BackButton"), (Paths{"<Gamepad>/buttonEast", "<Keyboard>/backspace"}));
    EXPECT_EQ(PathsOf(*listeners, "KeyboardActive"), (Paths{"<Keyboard>/anyKey"}));
    // Only the number is held for this long list, so one path could be exchanged for another
    // without failing here.
    EXPECT_EQ(PathsOf(*listeners, "GamePad").size(), 18u);
    for (const auto& action : gameplay->actions) {
        if (action.name == "WorldControllerSelection") {
            // Calling at(0) throws if the action has no processor, which fails the test rather
            // than reading a missing element. The range from 0.9 to 0.91 is very narrow, so the
            // stick acts almost like a switch near its edge.
            EXPECT_FLOAT_EQ(action.processors.at(0).Parameter("min", 0), 0.9f);
            EXPECT_FLOAT_EQ(action.processors.at(0).Parameter("max", 0), 0.91f);
        }
        if (action.name == "Move") {
            EXPECT_EQ(action.interactions.at(0).name, "Press");
        }
    }
    EXPECT_TRUE(set.controlSchemes.empty());
}
