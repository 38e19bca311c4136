// Gamepads through SDL's game-controller API, with SDL's own virtual joystick standing in for a
// real pad: plugging in and pulling out while actions listen, button and stick controls, the
// device class from SDL's controller type, and rumble.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlControls.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

constexpr float kFrame = 1 / 60.f;

// A virtual pad with SDL's buttons and axes in SDL's order.
struct VirtualPad {
    // Stays the same while the pad is attached, unlike the device index, which can shift as other
    // joysticks come and go.
    int instance = -1;
    SDL_Joystick* joystick = nullptr;
    // The vendor and product ids are what SDL derives the controller type from, so they decide
    // which device class a test sees.
    explicit VirtualPad(Uint16 vendor = 0x045e, Uint16 product = 0x028e, const char* name = "Xbox 360 Controller") {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = vendor;
        desc.product_id = product;
        // Sets one bit for each button SDL names, and the axis mask does the same: with 6 axes, (1
        // << 6) - 1 = 63 has the lowest six bits set.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = name;
        // Returning 0 tells SDL the rumble worked; without a callback SDL would report rumble as
        // unsupported. The lambda captures nothing, so it converts to the plain function pointer
        // SDL expects.
        desc.Rumble = [](void*, Uint16, Uint16) { return 0; };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        // SDL looks mappings up by GUID, so the line begins with the one this pad was given. The b
        // and a numbers follow SDL's own enum order, which lets the tests pass
        // SDL_CONTROLLER_BUTTON_A or an axis constant straight to the virtual joystick.
        SDL_GameControllerAddMapping((std::string(guid) + "," + name +
                                      ",a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
                                      "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,"
                                      "leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,")
                                         .c_str());
        joystick = SDL_JoystickOpen(index);
        instance = SDL_JoystickInstanceID(joystick);
    }
    ~VirtualPad() { Unplug(); }
    // May run twice, once by hand and once from the destructor: the null joystick makes the second
    // call do nothing.
    void Unplug() {
        if (joystick == nullptr) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        // Detaching takes a device index, so the current one is found through the instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
        }
    }
};

InputActionSetData PadSet() {
    auto parsed = ParseInputActionSet(R"J({"maps": [{"name": "M",
        "actions": [{"name": "Select", "type": "Button"}, {"name": "Move", "type": "Value", "interactions": "Press"}],
        "bindings": [{"path": "<Gamepad>/buttonSouth", "action": "Select"},
                     {"path": "<Gamepad>/leftStick", "action": "Move"}]}]})J");
    // Throws std::bad_variant_access if the text did not parse, which fails the test at once.
    return std::get<InputActionSetData>(parsed);
}

}  // namespace

TEST(GamepadTest, APadPluggedInAndPulledOutWhileItsButtonIsHeld) {
    World world;
    InputSystem& input = world.Get<InputSystem>();
    ASSERT_TRUE(input.UseSdl(true));
    InputActionSet set(PadSet());
    // Enabled before any pad exists, so the bindings have to pick up a device that arrives later.
    set.Enable();
    std::vector<std::string> changes;
    auto listen = input.deviceChange.Connect([&](const InputDevice& device, DeviceChange change) {
        changes.push_back((change == DeviceChange::Added ? "added " : "removed ") + device.name());
    });
    int selects = 0, cancels = 0;
    auto s = set["M"]["Select"].performed.Connect([&](const auto&) { ++selects; });
    auto c = set["M"]["Select"].canceled.Connect([&](const auto&) { ++cancels; });

    auto pad = std::make_unique<VirtualPad>();
    // The pad is noticed during a step, not at the moment it is attached; the same holds for its
    // removal below.
    world.Step(kFrame);
    ASSERT_EQ(input.gamepads().size(), 1u);
    EXPECT_EQ(input.currentGamepad()->deviceClass(), kXInputClass);
    SDL_JoystickSetVirtualButton(pad->joystick, SDL_CONTROLLER_BUTTON_A, 1);
    world.Step(kFrame);
    EXPECT_EQ(selects, 1);
    // SDL's y axes grow downwards while the action's y grows upwards, so the sign flips: -32767
    // reads as about +1.
    SDL_JoystickSetVirtualAxis(pad->joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // up
    world.Step(kFrame);
    EXPECT_GT(set["M"]["Move"].ReadValue().y, 0.99f);

    pad->Unplug();
    world.Step(kFrame);
    EXPECT_TRUE(input.gamepads().empty());
    EXPECT_EQ(input.currentGamepad(), nullptr);
    EXPECT_EQ(cancels, 1) << "what the pad held lets go with it";
    // Move ends as well, although the stick was never brought back to the centre.
    EXPECT_FALSE(set["M"]["Move"].InProgress());
    EXPECT_EQ(changes, (std::vector<std::string>{"added Xbox 360 Controller", "removed Xbox 360 Controller"}));
    EXPECT_FALSE(input.Rumble(1, 1, 0.1f)) << "no pad, no rumble";
}

TEST(GamepadTest, ThePadsClassComesFromSdlsControllerType) {
    struct Case {
        int type;
        std::string_view deviceClass;
    };
    // Several SDL types share one class, and the virtual and unknown types fall back to the
    // general gamepad class.
    const Case cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, kXInputClass},
        {SDL_CONTROLLER_TYPE_XBOXONE, kXInputClass},
        {SDL_CONTROLLER_TYPE_PS3, kDualShockClass},
        {SDL_CONTROLLER_TYPE_PS4, kDualShockClass},
        {SDL_CONTROLLER_TYPE_PS5, kDualShockClass},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, kSwitchProClass},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, kSwitchProClass},
        {SDL_CONTROLLER_TYPE_VIRTUAL, kGamepadClass},
        {SDL_CONTROLLER_TYPE_UNKNOWN, kGamepadClass},
    };
    for (const Case& c : cases) EXPECT_EQ(GamepadClass(c.type), c.deviceClass) << c.type;
}

TEST(GamepadTest, ARealPadsDPadAndStickReadAsControlsAndItCanRumble) {
    World world;
    InputSystem& input = world.Get<InputSystem>();
    ASSERT_TRUE(input.UseSdl(true));
    VirtualPad pad(0x054c, 0x09cc, "PS4 Controller");
    world.Step(kFrame);
    ASSERT_NE(input.currentGamepad(), nullptr);
    EXPECT_EQ(input.currentGamepad()->deviceClass(), kDualShockClass);
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    world.Step(kFrame);
    const InputDevice& device = *input.currentGamepad();
    // The whole pad reads as a vector, so left is x = -1, while the single direction below reads
    // how far it is pressed, 1. The stick works alike: pushed right, its left half reads 0, not
    // -1.
    EXPECT_EQ(device.Read("dpad")->x, -1);
    EXPECT_EQ(device.Read("dpad/left")->x, 1);
    EXPECT_NEAR(device.Read("rightStick")->x, 1, 1e-4);
    EXPECT_NEAR(device.Read("rightStick/right")->x, 1, 1e-4);
    EXPECT_EQ(device.Read("rightStick/left")->x, 0);
    // Succeeds here because the virtual pad's callback returns 0.
    EXPECT_TRUE(input.Rumble(0.5f, 1, 0.1f));
}
