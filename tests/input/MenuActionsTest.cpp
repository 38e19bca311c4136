// What a menu hears from the game's action set: its Menu map's actions from the keyboard and from
// a pad (SDL's virtual joystick), and nothing while the map is off.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ranges>

#include "app/ScriptDevices.h"
#include "input/ControllerInput.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "support/TestEngine.h"

namespace {

struct MenuListener {
    std::vector<std::string> heard;
    std::vector<platform::Connection> connections;
    explicit MenuListener(const ControllerInput& input) {
        for (platform::InputAction* action :
             input.Menu().map.actions() | std::views::transform([](const auto& a) { return a.get(); })) {
            connections.push_back(
                action->performed.Connect([this, action](const auto&) { heard.push_back(action->name()); }));
        }
    }
};

}  // namespace

TEST(MenuActionsTest, KeysAndPadButtonsReachTheMenusActions) {
    auto engine = test_support::MakeSceneTestEngine(1);
    platform::World& world = engine->world();
    platform::CurrentWorldScope scope(world);
    auto& input = world.Get<platform::InputSystem>();
    ASSERT_TRUE(input.UseSdl(true));
    ControllerInput set;
    MenuListener menu(set);
    set.Menu().Enable();
    using Heard = std::vector<std::string>;
    struct Key {
        const char* name;
        Heard buttons;
        bool alsoSecondStick;  // the arrows are the keyboard's second stick too
    };
    const Key keys[] = {
        {"escape", {"StartButton"}, false},
        {"backspace", {"BackButton"}, false},
        {"upArrow", {"MenuOptionUp"}, true},
        {"downArrow", {"MenuOptionDown"}, true},
        {"leftArrow", {"MenuOptionLeft"}, true},
        {"rightArrow", {"MenuOptionRight"}, true},
        {"enter", {"MenuOptionSelect"}, false},
        {"space", {"MenuOptionSelect"}, false},
        {"tab", {}, false},
    };
    for (const Key& key : keys) {
        menu.heard.clear();
        input.FeedControl(1, key.name, 1);
        engine->Step();
        input.FeedControl(1, key.name, 0);
        engine->Step();
        const auto stick = std::erase(menu.heard, std::string("MenuOptionSecondLeft"));
        EXPECT_EQ(menu.heard, key.buttons) << key.name;
        // Out and back to rest: a pass-through action reports both.
        EXPECT_EQ(stick, key.alsoSecondStick ? 2u : 0u) << key.name;
    }

    auto& pad = world.Get<tamo::ScriptDevices>();
    ASSERT_EQ(pad.Connect(tamo::PadKind::Switch), std::nullopt);
    engine->Step();
    const std::pair<int, const char*> buttons[] = {
        {SDL_CONTROLLER_BUTTON_START, "StartButton"},          {SDL_CONTROLLER_BUTTON_B, "BackButton"},
        {SDL_CONTROLLER_BUTTON_A, "MenuOptionSelect"},         {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "MenuTabLeft"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "MenuTabRight"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "MenuOptionDown"}};
    for (const auto& [button, action] : buttons) {
        menu.heard.clear();
        pad.SetButton(button, true);
        engine->Step();
        pad.SetButton(button, false);
        engine->Step();
        EXPECT_NE(std::find(menu.heard.begin(), menu.heard.end(), action), menu.heard.end()) << action;
    }
    // Past the half-way point of the stick is a step of the menu, as the d-pad is.
    menu.heard.clear();
    pad.SetStick(0, 0.8f);
    engine->Step();
    pad.SetStick(0, 0);
    engine->Step();
    EXPECT_EQ(std::count(menu.heard.begin(), menu.heard.end(), "MenuOptionUp"), 1);

    set.Menu().Disable();
    menu.heard.clear();
    input.FeedControl(1, "escape", 1);
    engine->Step();
    EXPECT_TRUE(menu.heard.empty());
    pad.Disconnect();
}

// A broken action set is reported; its actions are still there, bound to nothing, so the game
// plays on with the pointer alone.
TEST(MenuActionsTest, ABrokenActionSetLeavesTheActionsUnbound) {
    auto engine = test_support::MakeSceneTestEngine(1);
    platform::World& world = engine->world();
    platform::CurrentWorldScope scope(world);
    platform::Resources::Provide("input/ControllerInput", R"({"maps": [{"name": "Gameplay"}]})");
    platform::LogCapture log;
    ControllerInput set;
    EXPECT_TRUE(log.Contains("The action set has no action Gameplay/Move"));
    EXPECT_EQ(set.Gameplay().TapSwipe.bindingCount(), 0u);
    MenuListener menu(set);
    set.Enable();
    world.Get<platform::InputSystem>().FeedControl(1, "escape", 1);
    engine->Step();
    EXPECT_TRUE(menu.heard.empty());
    platform::Resources::ClearProvided();
}
