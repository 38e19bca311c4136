// The input-action set: any text is either a set whose bindings all name an action of their map
// and whose composite parts follow a composite, or a message saying what is wrong; a set that
// reads is built into actions that keys can drive.
#include "FuzzTarget.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = platform::ParseInputActionSet(AsText(data, size));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        if (error->empty()) __builtin_trap();
        return 0;
    }
    platform::World world;
    platform::InputActionSet set(std::get<platform::InputActionSetData>(parsed));
    set.Enable();
    for (const char* key : {"space", "upArrow", "w", "escape"}) {
        world.Get<platform::InputSystem>().FeedControl(1, key, 1);
        world.Step(1 / 60.f);
        world.Get<platform::InputSystem>().FeedControl(1, key, 0);
        world.Step(1 / 60.f);
    }
    return 0;
}
