#pragma once
// Plays an animation state machine (AnimatorController.h) on its object: parameters set by
// name, transitions, animation events that call the object's named operations, and state
// behaviours. Animators advance in the animator phase of the frame by the frame's game time,
// times its speed; a disabled animator (or one on an inactive object) stands still.
//
// One pass of a layer: its time moves on, the events passed fire, the state's behaviours
// update, then at most one transition is taken (any-state transitions first, then the state's
// own, each in file order). Leaving a state calls OnStateExit before the next state's
// OnStateEnter; the next state starts at normalised time 0 and moves on the next pass.
// Loading a controller and Play take effect at once. An event or behaviour that jumps to
// another state ends the pass of its layer.
//
// When asked for (tests ask), every parameter set and every state entered is kept in a record,
// so tests can see what the game asked of its animations; the record keeps the latest
// kRecordLimit entries. The game never reads it, so it is off unless asked for.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/scene/Component.h"

namespace platform {

class AnimatorSystem;

enum class AnimatorRecordKind { Bool, Int, Float, Trigger, ResetTrigger, State };

struct AnimatorRecordEntry {
    AnimatorRecordKind kind = AnimatorRecordKind::Bool;
    std::string name;  // parameter or state
    double value = 0;  // bools and triggers 1 or 0; unused for states
    int layer = -1;    // states only
    bool operator==(const AnimatorRecordEntry&) const = default;
};

class Animator : public Component {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;
    static constexpr std::size_t kRecordLimit = 4096;

    // Behaviours named on states are made by these factories when a controller is loaded.
    static void RegisterBehaviour(std::string name, BehaviourFactory factory);

    // A controller by resource path ("anim/Seed"). On failure the fault is logged and the
    // animator is left without states; false then.
    bool LoadController(std::string_view resourcePath);
    bool LoadControllerJson(std::string_view json, std::string_view source = "inline controller");
    // Starts the controller afresh: parameters at their defaults, every layer in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    float speed() const { return speed_; }
    void SetSpeed(float speed);

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);  // stays set until a transition uses it
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;  // also tells whether a trigger is set
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state now. layer -1: the first layer that has the state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int LayerIndex(std::string_view layerName) const;          // -1 when there is none
    const std::string& CurrentStateName(int layer = 0) const;  // empty without a state
    float CurrentStateLength(int layer = 0) const;             // seconds at speed 1
    float CurrentNormalizedTime(int layer = 0) const;
    bool IsInState(std::string_view name, int layer = 0) const;

    const std::vector<AnimatorRecordEntry>& Record() const { return record_; }
    void ClearRecord() { record_.clear(); }
    int RecordCount(AnimatorRecordKind kind, std::string_view name) const;
    void SetRecording(bool recording) { recording_ = recording; }
    // Whether animators made from now on keep the record (off until a test program turns it on).
    static void SetRecordingByDefault(bool recording);

    // One pass of `deltaTime` game seconds; the animator system calls it every frame.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr std::uint64_t kNotQuiet = ~std::uint64_t{0};
    struct LayerRuntime {
        int state = -1;
        double time = 0;       // normalised; its whole part counts finished loops
        bool fresh = false;    // not yet advanced since entering: the start point still counts
        unsigned entries = 0;  // grows on every entry, so callbacks that jump are noticed
        // The parameter-change count at which the layer found it had nothing to do but wait for
        // a parameter; kNotQuiet while it is busy.
        std::uint64_t quietAt = kNotQuiet;
        double quietRate = 0;  // normalised time per second at speed 1, while quiet
        std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;  // per state
    };
    class BusyScope;
    struct Retired {
        std::shared_ptr<const AnimatorController> controller;
        std::vector<LayerRuntime> layers;
    };

    bool AdvanceResting(float deltaTime);
    // Its clock catches up with the passes it rested through, and the pass advances it again.
    void Wake();
    double RestingSeconds() const;  // passed while resting, not yet on its clock
    void AdvanceLayer(int layer, float deltaTime);
    bool FireEvents(int layer, const AnimatorState& state, double from, double to, bool fresh);
    const AnimatorTransition* ChooseTransition(int layer, const AnimatorState& state, double from, double to,
                                               bool fresh) const;
    bool Allows(const AnimatorTransition& transition, const AnimatorState& state, double from, double to,
                bool fresh) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool OnlyParametersCanMove(int layer, const AnimatorState& state, double time) const;
    void EnterState(int layer, int state, double normalizedTime);
    void MakeBehaviours(LayerRuntime& runtime, const AnimatorLayer& layer);
    int ParameterFor(std::string_view name, ParameterType type, bool triggerCounts) const;
    bool FirstWarning(std::string_view key) const;  // true the first time, so each fault is told once
    std::string Who() const;                        // "Animator on '<object>': ", the start of its messages
    static bool RecordingByDefault();
    void Remember(AnimatorRecordKind kind, std::string_view name, double value, int layer = -1);
    bool Unchanged(unsigned generation, int layer, unsigned entries) const;

    friend class AnimatorSystem;
    AnimatorSystem* system_ = nullptr;  // the one advancing it, while enabled
    std::size_t systemIndex_ = 0;       // its place there
    bool resting_ = false;
    double restedAt_ = 0;  // the system's passed seconds its clock had when it began to rest
    float speed_ = 1;

    std::shared_ptr<const AnimatorController> controller_;
    unsigned generation_ = 0;             // grows with every controller change
    std::uint64_t parameterChanges_ = 0;  // grows with every parameter set
    std::vector<ParameterValue> values_;
    std::vector<LayerRuntime> layers_;
    std::vector<Retired> retired_;  // replaced while their callbacks may still be running
    int busy_ = 0;
    std::vector<bool> eventWarned_;
    mutable std::vector<std::string> warned_;
    std::vector<AnimatorRecordEntry> record_;
    bool recording_ = RecordingByDefault();
};

}  // namespace platform
