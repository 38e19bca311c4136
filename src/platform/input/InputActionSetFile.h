#pragma once
// The action set as its JSON file holds it, before it is built into actions:
//   {"name": "...", "maps": [{"name": "...",
//       "actions":  [{"name", "type": "Button"|"Value"|"PassThrough", "expectedControlType",
//                     "processors", "interactions"}],
//       "bindings": [{"name", "path", "action", "interactions", "processors",
//                     "isComposite", "isPartOfComposite"}]}],
//    "controlSchemes": []}
// A composite binding ("2DVector(mode=1)") is followed by its parts, each named after the
// direction it gives ("up", "down", "left", "right"). Processors and interactions are lists
// such as "StickDeadzone(min=0.9,max=0.91)" or "Press", comma-separated between calls.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class ActionType { Button, Value, PassThrough };

// One call in a processors or interactions list: "StickDeadzone(min=0.4,max=0.6)".
struct InputCall {
    std::string name;
    std::map<std::string, float> parameters;
    float Parameter(const std::string& key, float fallback) const {
        auto it = parameters.find(key);
        return it == parameters.end() ? fallback : it->second;
    }
};

struct InputBindingData {
    std::string name;
    std::string path;  // a control path, or the composite's call ("2DVector(mode=2)")
    std::string action;
    std::vector<InputCall> interactions;
    std::vector<InputCall> processors;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

struct InputActionData {
    std::string name;
    ActionType type = ActionType::Button;
    std::string expectedControlType;
    std::vector<InputCall> interactions;
    std::vector<InputCall> processors;
};

struct InputActionMapData {
    std::string name;
    std::vector<InputActionData> actions;
    std::vector<InputBindingData> bindings;
};

struct InputActionSetData {
    std::string name;
    std::vector<InputActionMapData> maps;
    std::vector<std::string> controlSchemes;
};

// The set read from its JSON text, or what is wrong with it ("map Gameplay: binding 3 names
// the action Jump, which the map does not have").
std::variant<InputActionSetData, std::string> ParseInputActionSet(std::string_view text);
// "Press" or "StickDeadzone(min=0.9,max=0.91),Invert": the calls, or none when malformed.
bool ParseInputCalls(std::string_view text, std::vector<InputCall>& calls);

}  // namespace platform
