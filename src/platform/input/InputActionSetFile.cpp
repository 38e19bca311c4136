/*
 * Reads the JSON text of an action set into plain data, or returns a message describing the first
 * fault met. ParseInputActionSet works down through maps to their actions and bindings. Each
 * reader returns false with an error text, and its caller puts the position in front, so a message
 * grows from the inside out. Types are checked before values are taken, and the order of bindings
 * is kept because composite parts belong to the composite before them. ParseInputCalls also serves
 * on its own for strings of calls with parameters.
 */
#include "platform/input/InputActionSetFile.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/input/InputDevice.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Strips spaces only, not tabs or line breaks. The result is a view into the caller's text and
// must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Reads pairs such as "min=0.1, max=0.9" into numbers by name. Empty text is valid and adds
// nothing; a pair without "=" or with nothing before it is refused.
bool ParseParameters(std::string_view text, InputCall& call) {
    while (!text.empty()) {
        const auto comma = text.find(',');
        // Without a comma the position is npos, and substr then takes all the remaining text as
        // the last pair.
        const std::string_view pair = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const auto eq = pair.find('=');
        if (eq == std::string_view::npos || eq == 0) return false;
        const std::string_view value = Trim(pair.substr(eq + 1));
        float number = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must use up the whole value, so "0.5x" is refused instead of being read as
        // 0.5.
        if (ec != std::errc() || end != value.data() + value.size()) return false;
        // A name given twice keeps its last value.
        call.parameters[std::string(Trim(pair.substr(0, eq)))] = number;
    }
    return true;
}

std::optional<ActionType> TypeNamed(const std::string& name) {
    if (name == "Button") return ActionType::Button;
    if (name == "Value") return ActionType::Value;
    if (name == "PassThrough") return ActionType::PassThrough;
    return std::nullopt;
}

// Reads a string field that may be absent (""), naming it when it is not a string.
bool ReadString(const Json& object, const char* key, std::string& out, std::string& error) {
    // An absent field leaves out untouched, so a default set by the caller survives. A JSON null
    // is present and is refused.
    if (!object.contains(key)) return true;
    if (!object[key].is_string()) {
        error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = object[key].get<std::string>();
    return true;
}

// Follows ReadString for absent fields; numbers such as 0 and 1 are refused, not converted.
bool ReadBool(const Json& object, const char* key, bool& out, std::string& error) {
    if (!object.contains(key)) return true;
    if (!object[key].is_boolean()) {
        error = std::string("\"") + key + "\" is not true or false";
        return false;
    }
    out = object[key].get<bool>();
    return true;
}

bool ReadCalls(const Json& object, const char* key, std::vector<InputCall>& out, std::string& error) {
    std::string text;
    // An absent field leaves the text empty, which parses as an empty list of calls.
    if (!ReadString(object, key, text, error)) return false;
    if (ParseInputCalls(text, out)) return true;
    error = std::string("\"") + key + "\" cannot be read: '" + text + "'";
    return false;
}

bool ReadAction(const Json& j, InputActionData& action, std::string& error) {
    // The comma expression stores the message and then yields false, so the fault is set and
    // returned in one statement.
    if (!j.is_object()) return (error = "is not an object"), false;
    // An action that gives no type is a button.
    std::string type = "Button";
    if (!ReadString(j, "name", action.name, error) || !ReadString(j, "type", type, error) ||
        !ReadString(j, "expectedControlType", action.expectedControlType, error) ||
        !ReadCalls(j, "interactions", action.interactions, error) ||
        !ReadCalls(j, "processors", action.processors, error))
        return false;
    if (action.name.empty()) return (error = "has no name"), false;
    const auto kind = TypeNamed(type);
    if (!kind) return (error = "has the unknown type '" + type + "'"), false;
    action.type = *kind;
    return true;
}

bool ReadBinding(const Json& j, InputBindingData& binding, std::string& error) {
    if (!j.is_object()) return (error = "is not an object"), false;
    if (!ReadString(j, "name", binding.name, error) || !ReadString(j, "path", binding.path, error) ||
        !ReadString(j, "action", binding.action, error) || !ReadCalls(j, "interactions", binding.interactions, error) ||
        !ReadCalls(j, "processors", binding.processors, error) ||
        !ReadBool(j, "isComposite", binding.isComposite, error) ||
        !ReadBool(j, "isPartOfComposite", binding.isPartOfComposite, error))
        return false;
    if (binding.isComposite && binding.isPartOfComposite) return (error = "is a composite and a part at once"), false;
    if (binding.isComposite) {
        // A composite must be exactly one call named 2DVector, for instance "2DVector(mode=2)".
        // The parsed call is only a check here; the binding keeps the path as text.
        std::vector<InputCall> call;
        if (!ParseInputCalls(binding.path, call) || call.size() != 1 || call[0].name != "2DVector")
            return (error = "is a composite other than 2DVector: '" + binding.path + "'"), false;
        return true;
    }
    // Parts and plain bindings both need a path that parses. Again only the text is kept, to be
    // parsed once more when the action is built.
    if (!ControlPath::Parse(binding.path)) return (error = "has no control path: '" + binding.path + "'"), false;
    return true;
}

// Fills map as it goes, so after a failure it may be partly filled; the caller uses the name,
// which is read first, in its message.
bool ReadMap(const Json& j, InputActionMapData& map, std::string& error) {
    if (!j.is_object()) return (error = "is not an object"), false;
    if (!ReadString(j, "name", map.name, error)) return false;
    if (map.name.empty()) return (error = "has no name"), false;
    for (const char* key : {"actions", "bindings"}) {
        if (j.contains(key) && !j[key].is_array()) return (error = std::string("\"") + key + "\" is not a list"), false;
    }
    // Stands in for a missing list. It is a named local because the references below may bind to
    // it and need it alive for the whole function.
    const Json none = Json::array();
    const Json& actions = j.contains("actions") ? j["actions"] : none;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        InputActionData action;
        std::string why;
        // Positions count from 1: a nameless second action gives "action 2 has no name", and the
        // caller then adds the map in front.
        if (!ReadAction(actions[i], action, why)) return (error = "action " + std::to_string(i + 1) + " " + why), false;
        // Bindings refer to actions by name, so a duplicate would leave it unclear which one is
        // meant.
        for (const auto& other : map.actions) {
            if (other.name == action.name) return (error = "has two actions named " + action.name), false;
        }
        map.actions.push_back(std::move(action));
    }
    const Json& bindings = j.contains("bindings") ? j["bindings"] : none;
    // True while the latest binding that is not a part was a composite. Parts leave it unchanged,
    // so up, down, left and right can follow one another; a plain binding ends the run.
    bool inComposite = false;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        InputBindingData binding;
        std::string why;
        const std::string which = "binding " + std::to_string(i + 1) + " ";
        if (!ReadBinding(bindings[i], binding, why)) return (error = which + why), false;
        // This also refuses a binding without an action, since no action in the map has an empty
        // name.
        const bool known = std::any_of(map.actions.begin(), map.actions.end(),
                                       [&](const InputActionData& a) { return a.name == binding.action; });
        if (!known)
            return (error = which + "names the action '" + binding.action + "', which the map does not have"), false;
        if (binding.isPartOfComposite && !inComposite) return (error = which + "is a part without a composite"), false;
        if (binding.isPartOfComposite && binding.name != "up" && binding.name != "down" && binding.name != "left" &&
            binding.name != "right")
            return (error = which + "is a part named '" + binding.name + "', not up, down, left or right"), false;
        // The list cannot be empty here, because inComposite is only true once a composite has
        // been stored. The last entry is that composite or one of its parts, so comparing with it
        // keeps the whole group on one action.
        if (binding.isPartOfComposite && binding.action != map.bindings.back().action)
            return (error = which + "is a part of another action's composite"), false;
        if (binding.isComposite) inComposite = true;
        if (!binding.isComposite && !binding.isPartOfComposite) inComposite = false;
        map.bindings.push_back(std::move(binding));
    }
    return true;
}

}  // namespace

// Accepts a list such as "Press, StickDeadzone(min=0.2,max=0.9)", where brackets are optional.
// Empty text succeeds with no calls. On failure, calls may still hold those read before the fault.
bool ParseInputCalls(std::string_view text, std::vector<InputCall>& calls) {
    calls.clear();
    text = Trim(text);
    while (!text.empty()) {
        InputCall call;
        const auto open = text.find('(');
        const auto comma = text.find(',');
        // A comma before the bracket ends a plain name first, while one after it separates
        // parameters: in "Press, StickDeadzone(min=0.2)" the first round takes only "Press".
        if (open != std::string_view::npos && (comma == std::string_view::npos || open < comma)) {
            const auto close = text.find(')', open);
            if (close == std::string_view::npos) return false;
            call.name = std::string(Trim(text.substr(0, open)));
            if (!ParseParameters(text.substr(open + 1, close - open - 1), call)) return false;
            text = Trim(text.substr(close + 1));
            if (!text.empty()) {
                // After a closing bracket only a comma or the end may follow, so "Press()x" is
                // refused.
                if (text.front() != ',') return false;
                text = Trim(text.substr(1));
                if (text.empty()) return false;  // a comma with nothing after it
            }
        } else {
            call.name = std::string(Trim(text.substr(0, comma)));
            text = comma == std::string_view::npos ? std::string_view{} : Trim(text.substr(comma + 1));
            if (comma != std::string_view::npos && text.empty()) return false;
        }
        // Catches a leading or doubled comma as well as brackets with no name before them.
        if (call.name.empty()) return false;
        calls.push_back(std::move(call));
    }
    return true;
}

std::variant<InputActionSetData, std::string> ParseInputActionSet(std::string_view text) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is
    // tested next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return std::string("the action set is not JSON");
    if (!root.is_object()) return std::string("the action set is not a JSON object");
    InputActionSetData set;
    std::string error;
    // Unlike a map or an action, the set itself may go without a name.
    if (!ReadString(root, "name", set.name, error)) return "the action set's " + error;
    if (!root.contains("maps") || !root["maps"].is_array()) return std::string("the action set has no list of maps");
    for (std::size_t i = 0; i < root["maps"].size(); ++i) {
        InputActionMapData map;
        if (!ReadMap(root["maps"][i], map, error)) {
            // A map is reported by name once that has been read, otherwise by its position counted
            // from 1, as in "map 2: has no name".
            const std::string which = map.name.empty() ? "map " + std::to_string(i + 1) : "map " + map.name;
            return which + ": " + error;
        }
        // Maps are looked up by name too, so names must be unique within the set.
        for (const auto& other : set.maps) {
            if (other.name == map.name) return "the action set has two maps named " + map.name;
        }
        set.maps.push_back(std::move(map));
    }
    if (root.contains("controlSchemes")) {
        if (!root["controlSchemes"].is_array()) return std::string("the action set's \"controlSchemes\" is not a list");
        for (const Json& scheme : root["controlSchemes"]) {
            // A scheme without a string name is passed over without failing the whole set; of the
            // others only the name is kept.
            if (scheme.is_object() && scheme.contains("name") && scheme["name"].is_string())
                set.controlSchemes.push_back(scheme["name"].get<std::string>());
        }
    }
    return set;
}

}  // namespace platform
