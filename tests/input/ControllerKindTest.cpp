// Which kind of controller the player uses: a pad by SDL's controller type first and by its name
// only when the type says nothing; the keyboard when no pad is there; prompts for each kind.
#include <SDL.h>
#include <gtest/gtest.h>

#include "input/ControllerIcons.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlControls.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {
using Kind = ControllerIcons::ControllerType;
}  // namespace

TEST(ControllerKindTest, APadIsClassifiedByItsSdlTypeThenByItsName) {
    struct Case {
        int sdlType;
        const char* name;
        Kind current;
        Kind expected;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, "Controller", Kind::Keyboard, Kind::Xbox},
        {SDL_CONTROLLER_TYPE_XBOXONE, "Xbox Wireless Controller", Kind::Switch, Kind::Xbox},
        {SDL_CONTROLLER_TYPE_PS4, "PS4 Controller", Kind::Keyboard, Kind::Playstation},
        {SDL_CONTROLLER_TYPE_PS5, "DualSense Wireless Controller", Kind::Xbox, Kind::Playstation},
        // The type tells a Switch pad whatever its name says.
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, "Pro Controller", Kind::Keyboard, Kind::Switch},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT, "Joy-Con (L)", Kind::Xbox, Kind::Switch},
        // Without a type, the name in any case.
        {SDL_CONTROLLER_TYPE_UNKNOWN, "Nintendo Switch Pro Controller", Kind::Keyboard, Kind::Switch},
        {SDL_CONTROLLER_TYPE_UNKNOWN, "JoyCon pair", Kind::Playstation, Kind::Switch},
        {SDL_CONTROLLER_TYPE_UNKNOWN, "XBOX compatible pad", Kind::Keyboard, Kind::Xbox},
        // A pad that tells nothing leaves the kind as it was.
        {SDL_CONTROLLER_TYPE_VIRTUAL, "Generic USB Gamepad", Kind::Playstation, Kind::Playstation},
        {SDL_CONTROLLER_TYPE_UNKNOWN, "Generic USB Gamepad", Kind::Keyboard, Kind::Keyboard},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControllerIcons::Classify(platform::GamepadClass(c.sdlType), c.name, c.current), c.expected)
            << c.name << " (SDL type " << c.sdlType << ")";
    }
}

TEST(ControllerKindTest, WithoutAPadTheKeyboardIsInUseAndAKeyPressRaisesNothing) {
    auto engine = test_support::MakeSceneTestEngine(1);
    platform::World& world = engine->world();
    platform::CurrentWorldScope scope(world);
    int updates = 0;
    auto counted = ControllerIcons::onCIconsUpdate().Connect([&] { ++updates; });
    auto* icons = world.Create("ControllerIcons")->AddComponent<ControllerIcons>();
    EXPECT_EQ(updates, 1) << "detected once at creation";
    EXPECT_EQ(ControllerIcons::CurrentMainController(), Kind::Keyboard);
    EXPECT_FALSE(ControllerIcons::IsGamePad());
    world.Get<platform::InputSystem>().FeedControl(1, "space", 1);
    engine->Step();
    EXPECT_EQ(updates, 1);

    EXPECT_EQ(ControllerIcons::GetCurrentController(ControllerIcons::Throw_Select).name, "Space");
    EXPECT_EQ(ControllerIcons::GetCurrentController(ControllerIcons::Move).name, "Arrow keys");
    EXPECT_EQ(ControllerIcons::GetCurrentController(ControllerIcons::None), ControllerIcons::ControlInput{});
    icons->SetControllerType(Kind::Xbox);  // no pad to classify: the kind stays
    EXPECT_EQ(ControllerIcons::CurrentMainController(), Kind::Keyboard);
    EXPECT_EQ(updates, 2) << "every detection is announced";
}
