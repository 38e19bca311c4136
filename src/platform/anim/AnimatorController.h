#pragma once
// An animation state machine as designed in a JSON file under data/anim/. A controller is
// immutable once parsed and shared by every animator that plays it; each animator keeps its own
// parameter values, current states and state behaviours.
//
// File format:
//   {
//     "parameters": [                                  // optional
//       {"name": "InBubble", "type": "bool", "default": false},
//       {"name": "color", "type": "int", "default": 0},
//       {"name": "power", "type": "float", "default": 0.5},
//       {"name": "pop", "type": "trigger"}             // triggers start unset
//     ],
//     "layers": [                                      // at least one
//       {
//         "name": "Base", "weight": 1,                 // weight is kept for drawing, not logic
//         "defaultState": "Idle",                      // optional: the first state otherwise
//         "states": [
//           {"name": "Idle", "length": 1.5, "loop": true, "speed": 1,
//            "events": [{"time": 0.5, "operation": "Breathe"}],
//            "behaviours": ["TamoBlink"],
//            "transitions": [
//              {"to": "Pop", "conditions": [{"parameter": "pop", "mode": "trigger"}]},
//              {"to": "Sad", "hasExitTime": true, "exitTime": 0.75,
//               "conditions": [{"parameter": "color", "mode": "equals", "value": 2}]}
//            ]},
//           {"name": "Pop", "length": 0.5,
//            "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}
//         ],
//         "anyState": [                                 // checked before the current state's own
//           {"to": "Pop", "canTransitionToSelf": false,
//            "conditions": [{"parameter": "InBubble", "mode": "true"}]}
//         ]
//       }
//     ]
//   }
//
// States: "length" is seconds at speed 1 (default 1, must be above 0), "loop" defaults to false,
// "speed" to 1 (0 holds the state at its normalised time, e.g. a progress bar set by Play).
// Normalised time runs on past 1: its whole part counts the finished loops.
// Condition modes: "true"/"false" (bool), "greater"/"less" (int, float), "equals"/"notEquals"
// (int, float), "trigger" (trigger set). A transition needs conditions or an exit time (a
// normalised time); with both, the conditions are tested only once the exit time is reached.
// In a looping state an exit time below 1 is reached at that point of every loop; otherwise it
// is reached once the normalised time has passed it. Transitions are instantaneous: the
// target starts at normalised time 0, and the triggers a transition tested are consumed.
// An any-state transition does not restart the state it leads to unless "canTransitionToSelf".
// Events call the named operation on the animator's object when the state passes "time"
// (normalised, 0..1) — in every loop of a looping state, once in a state that does not loop.
// The point a state is entered at counts as passed, so an event at 0 fires on entry. An event
// fires at most once per pass, even when a long frame spans several loops.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ParameterType { Bool, Int, Float, Trigger };

struct ParameterValue {
    bool b = false;  // bools and triggers
    int i = 0;
    float f = 0;
};

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    ParameterValue initial;
};

enum class ConditionMode { True, False, Greater, Less, Equals, NotEquals, Trigger };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::True;
    float threshold = 0;
    int intThreshold = 0;  // int parameters compare as whole numbers
};

struct AnimatorTransition {
    int target = 0;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimationEvent {
    float time = 0;  // normalised, 0..1
    std::string operation;
    int id = 0;  // unique within the controller
};

struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
    std::vector<std::string> behaviours;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;

    int FindState(std::string_view stateName) const;  // -1 when there is none
};

class AnimatorController {
public:
    // A controller by resource path (e.g. "anim/Seed"), parsed once and shared; null when the
    // file is missing or faulty, with every fault logged naming the file.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);
    // Parses a controller from text; `source` names it in the messages.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, std::string_view source);
    static void ClearCache();

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    int eventCount() const { return eventCount_; }
    const std::string& source() const { return source_; }

    int FindParameter(std::string_view name) const;  // -1 when there is none

private:
    friend class AnimatorControllerParser;

    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    std::vector<int> parameterOrder_;  // parameter indices sorted by name, for lookups
    int eventCount_ = 0;
};

}  // namespace platform
