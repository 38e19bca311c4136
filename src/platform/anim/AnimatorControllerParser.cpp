/*
 * Turns JSON text into a controller, resolving the names of states and parameters to indices on
 * the way. Parse checks the top level, reads the parameters, then each layer; a layer registers
 * its state names before it reads events, transitions and conditions. The readers fill controller_
 * and report trouble through Fault, mostly carrying on afterwards, so one run can gather several
 * faults. If faults_ is still empty at the end, Parse builds the sorted name index and returns the
 * controller; otherwise it logs the faults and returns null.
 */
#include "platform/anim/AnimatorControllerParser.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {
namespace {

using nlohmann::json;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Builds the path to a nested entry, outermost first: "layer 'Base'" and "state 'Go'" give "layer
// 'Base', state 'Go'". An empty where stands for the top level and adds no comma.
std::string Join(const std::string& where, const std::string& inner) {
    return where.empty() ? inner : where + ", " + inner;
}

// "layer 'Base', state 'Go': has neither conditions nor an exit time"
std::string At(const std::string& where, const std::string& what) { return where.empty() ? what : where + ": " + what; }

// The name of the entry when it has one, else its position: "state 'Idle'" or "state 3".
std::string Label(const json& entry, std::string_view kind, std::size_t index) {
    // Labels are made before the readers have rejected entries that are not objects, hence the
    // check. Positions count from 0.
    if (entry.is_object()) {
        auto it = entry.find("name");
        if (it != entry.end() && it->is_string()) return std::string(kind) + " " + Quoted(it->get<std::string>());
    }
    return std::string(kind) + " " + std::to_string(index);
}

// Returns a pointer into the parsed document, valid while Parse keeps its root alive, so the
// readers copy out what they keep. A key written with the value null does not give nullptr:
// "length": null is a fault, whereas a missing "length" keeps the default.
const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

struct ModeName {
    std::string_view name;
    ConditionMode mode;
};
// The spellings accepted in a file. A new mode also needs a place in ModeFitsType, whose default
// branch treats it as a number comparison, and in the message of ReadCondition, which lists the
// names by hand.
constexpr ModeName kModes[] = {
    {"true", ConditionMode::True},       {"false", ConditionMode::False},   {"greater", ConditionMode::Greater},
    {"less", ConditionMode::Less},       {"equals", ConditionMode::Equals}, {"notEquals", ConditionMode::NotEquals},
    {"trigger", ConditionMode::Trigger},
};

struct TypeName {
    std::string_view name;
    ParameterType type;
};
constexpr TypeName kTypes[] = {
    {"bool", ParameterType::Bool},
    {"int", ParameterType::Int},
    {"float", ParameterType::Float},
    {"trigger", ParameterType::Trigger},
};

// Keeps bools and triggers away from the comparisons: "equals" on a bool is refused, so a file has
// to use "true" or "false" there.
bool ModeFitsType(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::True:
        case ConditionMode::False: return type == ParameterType::Bool;
        case ConditionMode::Trigger: return type == ParameterType::Trigger;
        default: return type == ParameterType::Int || type == ParameterType::Float;
    }
}

}  // namespace

AnimatorControllerParser::AnimatorControllerParser(std::string_view source) : source_(source) {}

// Recording a fault does not stop the parse; the caller decides whether to go on. Readers that
// return void can leave with return Fault(...).
void AnimatorControllerParser::Fault(const std::string& where, const std::string& what) {
    faults_.push_back(At(where, what));
}

// Warnings are logged at once and do not enter faults_, so a file with unknown keys still gives a
// controller. Callers check for an object first, because key() throws for iterators over other
// values.
void AnimatorControllerParser::WarnUnknownKeys(const json& object, const std::string& where,
                                               std::initializer_list<std::string_view> known) {
    // A misspelt key would otherwise be dropped without a word and the designer left guessing.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        Log::Warning("Animator controller " + Quoted(source_) + ": " +
                     At(where, "unknown key " + Quoted(it.key()) + " ignored"));
    }
}

// Faults gather for the life of the parser and are not cleared here, so each text needs a parser
// of its own, as AnimatorController::Parse gives it.
std::shared_ptr<const AnimatorController> AnimatorControllerParser::Parse(std::string_view text) {
    controller_ = std::make_shared<AnimatorController>();
    controller_->source_ = source_;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& error) {
        // root stays null after a parse error; the faults_.empty() tests below then skip the rest,
        // so broken JSON is not also reported as a wrong top level.
        Fault("", std::string("not valid JSON (") + error.what() + ")");
    }
    if (faults_.empty() && !root.is_object()) Fault("", "the top level must be an object");
    if (faults_.empty()) {
        WarnUnknownKeys(root, "", {"parameters", "layers"});
        // Must come before the layers, because ReadCondition looks parameters up in controller_ by
        // name. The order of the two keys in the file does not matter.
        ReadParameters(root);
        const json* layers = Member(root, "layers");
        if (layers == nullptr || !layers->is_array() || layers->empty()) {
            Fault("", "\"layers\" must be a list of at least one layer");
        } else {
            for (std::size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], static_cast<int>(i));
        }
    }
    for (const std::string& fault : faults_) Log::Error("Animator controller " + Quoted(source_) + ": " + fault);
    if (!faults_.empty()) return nullptr;

    // Built last, when the parameters are complete: FindParameter takes equal sizes as the sign
    // that the order is ready. Parameters b, c, a give 2, 0, 1. Names are unique by now, so the
    // sort need not be stable.
    auto& order = controller_->parameterOrder_;
    order.resize(controller_->parameters_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return controller_->parameters_[a].name < controller_->parameters_[b].name; });
    return controller_;
}

void AnimatorControllerParser::ReadParameters(const json& root) {
    const json* list = Member(root, "parameters");
    if (list == nullptr) return;
    if (!list->is_array()) {
        Fault("", "\"parameters\" must be a list");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) ReadParameter((*list)[i], Label((*list)[i], "parameter", i));
}

// Builds the parameter aside and appends it at the end, so a faulty one never reaches controller_;
// conditions that name it are then faulted as well.
void AnimatorControllerParser::ReadParameter(const json& entry, const std::string& where) {
    if (!entry.is_object()) return Fault(where, "must be an object");
    WarnUnknownKeys(entry, where, {"name", "type", "default"});
    const json* name = Member(entry, "name");
    if (name == nullptr || !name->is_string() || name->get<std::string>().empty()) {
        return Fault(where, "needs a \"name\"");
    }
    AnimatorParameter parameter;
    parameter.name = name->get<std::string>();
    if (controller_->FindParameter(parameter.name) >= 0) return Fault(where, "is defined twice");

    const json* type = Member(entry, "type");
    const TypeName* found = nullptr;
    for (const TypeName& t : kTypes) {
        if (type != nullptr && type->is_string() && type->get<std::string>() == t.name) found = &t;
    }
    if (found == nullptr) return Fault(where, "\"type\" must be \"bool\", \"int\", \"float\" or \"trigger\"");
    parameter.type = found->type;

    if (const json* value = Member(entry, "default")) {
        switch (parameter.type) {
            case ParameterType::Bool:
            case ParameterType::Trigger:
                if (!value->is_boolean()) return Fault(where, "\"default\" must be true or false");
                parameter.initial.b = value->get<bool>();
                break;
            case ParameterType::Int:
                // A number with a decimal point is no integer to the JSON library, so 2.0 is
                // refused here, while a float parameter accepts 2 as well as 2.0.
                if (!value->is_number_integer()) return Fault(where, "\"default\" must be a whole number");
                parameter.initial.i = value->get<int>();
                break;
            case ParameterType::Float:
                if (!value->is_number()) return Fault(where, "\"default\" must be a number");
                parameter.initial.f = value->get<float>();
                break;
        }
    }
    controller_->parameters_.push_back(std::move(parameter));
}

void AnimatorControllerParser::ReadLayer(const json& entry, int index) {
    std::string where = Label(entry, "layer", static_cast<std::size_t>(index));
    if (!entry.is_object()) return Fault(where, "must be an object");
    WarnUnknownKeys(entry, where, {"name", "weight", "defaultState", "states", "anyState"});
    AnimatorLayer layer;
    const json* name = Member(entry, "name");
    layer.name = name != nullptr && name->is_string() ? name->get<std::string>() : "Layer " + std::to_string(index);
    if (const json* weight = Member(entry, "weight")) {
        if (!weight->is_number())
            Fault(where, "\"weight\" must be a number");
        else
            layer.weight = weight->get<float>();
    }
    const json* states = Member(entry, "states");
    if (states == nullptr || !states->is_array() || states->empty()) {
        return Fault(where, "\"states\" must be a list of at least one state");
    }
    // Names first, so transitions may lead to states written further down.
    for (std::size_t i = 0; i < states->size(); ++i) {
        const json& s = (*states)[i];
        const json* stateName = s.is_object() ? Member(s, "name") : nullptr;
        AnimatorState state;
        if (stateName == nullptr || !stateName->is_string() || stateName->get<std::string>().empty()) {
            Fault(Join(where, Label(s, "state", i)), "needs a \"name\"");
        } else if (layer.FindState(stateName->get<std::string>()) >= 0) {
            Fault(Join(where, Label(s, "state", i)), "is defined twice");
        } else {
            state.name = stateName->get<std::string>();
        }
        // Pushed even when faulty, with an empty name, so that layer.states[i] stays the
        // counterpart of the i-th JSON entry in the loop below.
        layer.states.push_back(std::move(state));
    }
    for (std::size_t i = 0; i < states->size(); ++i) {
        // ReadState gets the layer and one of its states by reference; that works because the
        // state list no longer grows.
        ReadState((*states)[i], Join(where, Label((*states)[i], "state", i)), layer, layer.states[i]);
    }
    if (const json* any = Member(entry, "anyState")) {
        if (!any->is_array())
            Fault(where, "\"anyState\" must be a list of transitions");
        else
            layer.anyState = ReadTransitions(*any, Join(where, "any state"), layer, true);
    }
    // Without the key, defaultState keeps its initial 0, the first state. A value that is not a
    // string becomes -1 like an unknown name, so both end in the same fault.
    if (const json* initial = Member(entry, "defaultState")) {
        layer.defaultState = initial->is_string() ? layer.FindState(initial->get<std::string>()) : -1;
        if (layer.defaultState < 0) Fault(where, "\"defaultState\" must name one of its states");
    }
    controller_->layers_.push_back(std::move(layer));
}

void AnimatorControllerParser::ReadState(const json& entry, const std::string& where, AnimatorLayer& layer,
                                         AnimatorState& state) {
    if (!entry.is_object()) return Fault(where, "must be an object");
    WarnUnknownKeys(entry, where, {"name", "length", "loop", "speed", "events", "behaviours", "transitions"});
    // A bad field is faulted and reading goes on, so a state with a wrong "length" and a wrong
    // "speed" reports both.
    if (const json* length = Member(entry, "length")) {
        if (!length->is_number() || !(length->get<double>() > 0))
            Fault(where, "\"length\" must be a number of seconds above 0");
        else
            state.length = length->get<float>();
    }
    if (const json* loop = Member(entry, "loop")) {
        if (!loop->is_boolean())
            Fault(where, "\"loop\" must be true or false");
        else
            state.loop = loop->get<bool>();
    }
    if (const json* speed = Member(entry, "speed")) {
        if (!speed->is_number())
            Fault(where, "\"speed\" must be a number");
        else
            state.speed = speed->get<float>();
    }
    ReadEvents(entry, where, state);
    if (const json* behaviours = Member(entry, "behaviours")) {
        bool valid = behaviours->is_array();
        // The conditional yields its own copy of the list, which lives as long as the loop; for a
        // value that is not a list it is an empty array. Several bad entries still give a single
        // fault.
        for (const json& b : valid ? *behaviours : json::array()) {
            if (!b.is_string() || b.get<std::string>().empty())
                valid = false;
            else
                state.behaviours.push_back(b.get<std::string>());
        }
        if (!valid) Fault(where, "\"behaviours\" must be a list of behaviour names");
    }
    if (const json* transitions = Member(entry, "transitions")) {
        if (!transitions->is_array())
            Fault(where, "\"transitions\" must be a list");
        else
            state.transitions = ReadTransitions(*transitions, where, layer, false);
    }
}

// Leaves the state's events sorted by time; the sort is stable, so events with equal times keep
// the order of the file.
void AnimatorControllerParser::ReadEvents(const json& entry, const std::string& where, AnimatorState& state) {
    const json* events = Member(entry, "events");
    if (events == nullptr) return;
    if (!events->is_array()) return Fault(where, "\"events\" must be a list");
    for (std::size_t i = 0; i < events->size(); ++i) {
        const json& e = (*events)[i];
        const std::string at = Join(where, "event " + std::to_string(i));
        if (!e.is_object()) {
            Fault(at, "must be an object");
            continue;
        }
        WarnUnknownKeys(e, at, {"time", "operation"});
        const json* time = Member(e, "time");
        const json* operation = Member(e, "operation");
        // Both ends count: 0 and 1 are accepted. An event reports its first problem, so a bad time
        // hides a missing operation until it is corrected.
        if (time == nullptr || !time->is_number() || time->get<double>() < 0 || time->get<double>() > 1) {
            Fault(at, "\"time\" must be a normalised time from 0 to 1");
        } else if (operation == nullptr || !operation->is_string() || operation->get<std::string>().empty()) {
            Fault(at, "needs the name of an \"operation\"");
        } else {
            // Ids come from one counter for the whole controller and follow the order of reading,
            // not of time: if the first two events read are at 0.8 and 0.2 in one state, they get
            // 0 and 1, and the sort below puts 1 before 0.
            state.events.push_back({time->get<float>(), operation->get<std::string>(), controller_->eventCount_++});
        }
    }
    // Events passed in one pass fire in the order of their times, whatever order they were written in.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Serves a state's own transitions and the layer's any-state list alike. Targets are resolved to
// indices here, so the layer's state names must already be registered.
std::vector<AnimatorTransition> AnimatorControllerParser::ReadTransitions(const json& list, const std::string& where,
                                                                          const AnimatorLayer& layer,
                                                                          bool fromAnyState) {
    std::vector<AnimatorTransition> transitions;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        std::string at = Join(where, "transition " + std::to_string(i));
        if (entry.is_object() && Member(entry, "to") && Member(entry, "to")->is_string()) {
            at += " (to " + Quoted(Member(entry, "to")->get<std::string>()) + ")";
        }
        AnimatorTransition transition;
        if (ReadTransition(entry, at, layer, fromAnyState, transition)) transitions.push_back(std::move(transition));
    }
    return transitions;
}

bool AnimatorControllerParser::ReadTransition(const json& entry, const std::string& where, const AnimatorLayer& layer,
                                              bool fromAnyState, AnimatorTransition& transition) {
    if (!entry.is_object()) {
        Fault(where, "must be an object");
        return false;
    }
    if (fromAnyState)
        WarnUnknownKeys(entry, where, {"to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"});
    else
        WarnUnknownKeys(entry, where, {"to", "conditions", "hasExitTime", "exitTime"});
    // The count shows whether this transition is at fault: 2 before and 3 after means it is.
    // Warnings do not raise it.
    const std::size_t faultsBefore = faults_.size();
    const json* to = Member(entry, "to");
    transition.target = to != nullptr && to->is_string() ? layer.FindState(to->get<std::string>()) : -1;
    if (transition.target < 0) Fault(where, "\"to\" must name a state of the same layer");
    if (const json* flag = Member(entry, "hasExitTime")) {
        if (!flag->is_boolean())
            Fault(where, "\"hasExitTime\" must be true or false");
        else
            transition.hasExitTime = flag->get<bool>();
    }
    // Replaces the struct's 0, so "hasExitTime" without "exitTime" means the end of the first
    // pass. An "exitTime" without "hasExitTime" is stored but does not count as a way out below.
    // There is no upper bound: 2.5 is halfway through the third loop.
    transition.exitTime = 1;
    if (const json* exitTime = Member(entry, "exitTime")) {
        if (!exitTime->is_number() || exitTime->get<double>() < 0)
            Fault(where, "\"exitTime\" must be a normalised time of 0 or more");
        else
            transition.exitTime = exitTime->get<float>();
    }
    if (const json* self = Member(entry, "canTransitionToSelf")) {
        if (!self->is_boolean())
            Fault(where, "\"canTransitionToSelf\" must be true or false");
        else
            transition.canTransitionToSelf = self->get<bool>();
    }
    if (const json* conditions = Member(entry, "conditions")) {
        if (!conditions->is_array()) {
            Fault(where, "\"conditions\" must be a list");
        } else {
            for (std::size_t i = 0; i < conditions->size(); ++i) {
                AnimatorCondition condition;
                if (ReadCondition((*conditions)[i], Join(where, "condition " + std::to_string(i)), condition)) {
                    transition.conditions.push_back(condition);
                }
            }
        }
    }
    // Such a transition would fire at once, every frame: the state it leaves could never be seen.
    if (faults_.size() == faultsBefore && transition.conditions.empty() && !transition.hasExitTime) {
        // Raised when nothing else is wrong: after a rejected condition the empty list would be a
        // mere consequence, and this message would mislead.
        Fault(where, "has neither conditions nor an exit time");
    }
    // False makes ReadTransitions drop the transition, so a target of -1 does not get into a
    // layer.
    return faults_.size() == faultsBefore;
}

bool AnimatorControllerParser::ReadCondition(const json& entry, const std::string& where,
                                             AnimatorCondition& condition) {
    if (!entry.is_object()) {
        Fault(where, "must be an object");
        return false;
    }
    WarnUnknownKeys(entry, where, {"parameter", "mode", "value"});
    const json* name = Member(entry, "parameter");
    condition.parameter =
        name != nullptr && name->is_string() ? controller_->FindParameter(name->get<std::string>()) : -1;
    if (condition.parameter < 0) {
        Fault(where, "\"parameter\" must name a parameter of the controller");
        return false;
    }
    const AnimatorParameter& parameter = controller_->parameters_[condition.parameter];
    const json* mode = Member(entry, "mode");
    const ModeName* found = nullptr;
    for (const ModeName& m : kModes) {
        if (mode != nullptr && mode->is_string() && mode->get<std::string>() == m.name) found = &m;
    }
    if (found == nullptr) {
        Fault(where, "\"mode\" must be one of true, false, greater, less, equals, notEquals, trigger");
        return false;
    }
    condition.mode = found->mode;
    if (!ModeFitsType(condition.mode, parameter.type)) {
        Fault(where, "mode " + Quoted(found->name) + " does not fit parameter " + Quoted(parameter.name));
        return false;
    }
    // Bools and triggers are done: their mode says everything, and a "value" written for them is
    // neither read nor warned about.
    if (parameter.type != ParameterType::Int && parameter.type != ParameterType::Float) return true;
    const json* value = Member(entry, "value");
    if (value == nullptr || !value->is_number() ||
        (parameter.type == ParameterType::Int && !value->is_number_integer())) {
        Fault(where,
              parameter.type == ParameterType::Int ? "needs a whole number \"value\"" : "needs a number \"value\"");
        return false;
    }
    // An int keeps both forms, because a float cannot hold every large whole number: 16777217
    // becomes 16777216 in threshold but stays exact in intThreshold. For a float parameter
    // intThreshold keeps its 0.
    condition.threshold = value->get<float>();
    if (parameter.type == ParameterType::Int) condition.intThreshold = value->get<int>();
    return true;
}

}  // namespace platform
