/*
 * Builds a listener's action set from the input file and ties each action to a named reference.
 * The constructor asks SetData for the current world's description, which Parse reads and
 * HasEveryAction checks; a text that fails either step is replaced by Unbound, the same names with
 * no bindings. The parsed data is shared and constant, while the InputActionSet made from it
 * belongs to one ControllerInput. The name tables, the lookups in the constructor and the field
 * order of the action structs have to change together.
 */
#include "input/ControllerInput.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/resources/Resources.h"

namespace {

// The constructor looks up these same names. An action added there belongs here too, so that
// HasEveryAction demands it of the file and Unbound supplies it without one.
const char* const kGameplay[] = {"Move",      "Throw",       "MainTap",   "TapSwipe", "WorldControllerSelection",
                                 "WorldBack", "DreamButton", "TouchWorld"};
const char* const kMenu[] = {"MenuTabLeft",     "MenuTabRight",         "StartButton",          "BackButton",
                             "MenuOptionUp",    "MenuOptionDown",       "MenuOptionSelect",     "MenuOptionLeft",
                             "MenuOptionRight", "MenuOptionSecondLeft", "MenuOptionSecondRight"};
const char* const kListeners[] = {"MouseActive", "KeyboardActive", "GamePad"};

// The maps and actions the game reaches by name, without a binding.
platform::InputActionSetData Unbound() {
    platform::InputActionSetData set;
    set.name = "ControllerInput";
    const auto addMap = [&](const char* name, const auto& actions) {
        platform::InputActionMapData map;
        map.name = name;
        // With an empty binding list no key or button is attached, yet the action exists, so
        // components can connect to it and enable its map as usual.
        for (const char* action : actions) map.actions.push_back({action, platform::ActionType::Button, "", {}, {}});
        set.maps.push_back(std::move(map));
    };
    addMap("Gameplay", kGameplay);
    addMap("Menu", kMenu);
    addMap("Listeners", kListeners);
    return set;
}

// Only the listed names are required; further maps or actions in the file do no harm. The check
// stops at the first gap, so one run logs one missing name even if several are absent.
bool HasEveryAction(const platform::InputActionSetData& set) {
    const auto has = [&](const char* mapName, const auto& actions) {
        for (const auto& map : set.maps) {
            if (map.name != mapName) continue;
            for (const char* action : actions) {
                const bool found = std::any_of(map.actions.begin(), map.actions.end(),
                                               [&](const auto& a) { return a.name == action; });
                if (!found) {
                    platform::Log::Error(std::string("The action set has no action ") + mapName + "/" + action);
                    return false;
                }
            }
            // The first map of that name decides; a second one with the same name is not looked
            // at.
            return true;
        }
        platform::Log::Error(std::string("The action set has no map ") + mapName);
        return false;
    };
    return has("Gameplay", kGameplay) && has("Menu", kMenu) && has("Listeners", kListeners);
}

// The set as read from `text`, parsed once for every world that reads the same text (the level
// bot plays many games at once, each in a world of its own).
std::shared_ptr<const platform::InputActionSetData> Parse(const std::optional<std::string>& text) {
    // These statics are shared by all worlds, so the lock covers the comparison, the parse and the
    // store. A second world arriving meanwhile waits and then finds the finished set.
    static std::mutex mutex;
    static std::string lastText;
    static std::shared_ptr<const platform::InputActionSetData> lastSet;
    const std::lock_guard<std::mutex> lock(mutex);
    // lastSet is tested as well because lastText starts out empty: without that test an empty text
    // could match before anything was parsed, and null would be returned.
    if (lastSet != nullptr && text && *text == lastText) return lastSet;
    std::variant<platform::InputActionSetData, std::string> parsed =
        text ? platform::ParseInputActionSet(*text) : std::string("input/ControllerInput could not be read");
    if (auto* error = std::get_if<std::string>(&parsed)) {
        platform::Log::Error("Keyboard and gamepad play is off: " + *error);
        return std::make_shared<const platform::InputActionSetData>(Unbound());
    }
    if (!HasEveryAction(std::get<platform::InputActionSetData>(parsed)))
        return std::make_shared<const platform::InputActionSetData>(Unbound());
    // text holds a value here, since a failed read took the error branch above. Only a complete
    // set is remembered; a rejected text is parsed and reported again for the next world that
    // reads it.
    lastText = *text;
    lastSet =
        std::make_shared<const platform::InputActionSetData>(std::move(std::get<platform::InputActionSetData>(parsed)));
    return lastSet;
}

// Read once per world: every listener builds its own instance from the same data.
const platform::InputActionSetData& SetData() {
    // A failed load is cached here too, as the unbound set, so one world reports it once however
    // many listeners it creates.
    static const platform::WorldLocal<std::shared_ptr<const platform::InputActionSetData>> cached;
    if (cached.get() == nullptr) cached.get() = Parse(platform::Resources::LoadText("input/ControllerInput"));
    return *cached.get();
}

}  // namespace

ControllerInput::ControllerInput() : asset_(std::make_unique<platform::InputActionSet>(SetData())) {
    const platform::InputActionSet& set = *asset_;
    auto& g = set["Gameplay"];
    // The structs are filled by position, so the lookups must follow the field order in the
    // header; two swapped actions would still compile. The references point into *asset_, which is
    // declared first and therefore destroyed last.
    gameplay_.reset(new GameplayActions{g, g["Move"], g["Throw"], g["MainTap"], g["TapSwipe"],
                                        g["WorldControllerSelection"], g["WorldBack"], g["DreamButton"],
                                        g["TouchWorld"]});
    auto& m = set["Menu"];
    menu_.reset(new MenuActions{m, m["MenuTabLeft"], m["MenuTabRight"], m["StartButton"], m["BackButton"],
                                m["MenuOptionUp"], m["MenuOptionDown"], m["MenuOptionSelect"], m["MenuOptionLeft"],
                                m["MenuOptionRight"], m["MenuOptionSecondLeft"], m["MenuOptionSecondRight"]});
    auto& l = set["Listeners"];
    listeners_.reset(new ListenerActions{l, l["MouseActive"], l["KeyboardActive"], l["GamePad"]});
}
