/*
 * Runs the state machine of a controller, layer by layer. Advance first tries AdvanceResting,
 * which just moves the clocks when no layer has work; otherwise AdvanceLayer fires events, updates
 * behaviours, and enters the state of the transition it chose. Events and behaviours may call back
 * into the animator, so generation_ and each layer's entry count tell the running code that the
 * ground has moved, and BusyScope keeps replaced state alive. Rest depends on parameterChanges_:
 * the setters raise it and call Wake, and code that changes the speed, state or controller must
 * also wake the animator first.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// One registry for the process: games on other threads register the same behaviours.
std::mutex gFactoriesGuard;
// Built on first use, so a behaviour can be registered while other globals are still being made.
// The callers hold gFactoriesGuard for as long as they use the map.
std::map<std::string, Animator::BehaviourFactory, std::less<>>& Factories() {
    static std::map<std::string, Animator::BehaviourFactory, std::less<>> factories;
    return factories;
}

// Null when the name has no factory. The factory runs under the lock, so it must not register or
// make behaviours through this registry itself: the mutex cannot be locked twice by one thread.
std::unique_ptr<StateBehaviour> MakeBehaviour(std::string_view name) {
    const std::lock_guard lock(gFactoriesGuard);
    const auto factory = Factories().find(name);
    return factory != Factories().end() ? factory->second() : nullptr;
}

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool: return "a bool";
        case ParameterType::Int: return "an int";
        case ParameterType::Float: return "a float";
        case ParameterType::Trigger: return "a trigger";
    }
    return "?";
}

// Whether time going from `from` to `to` passes `point`; in a loop, the point of any loop.
// The start of a state's first pass counts as passed, so an event at 0 fires on entry.
bool Passes(double from, double to, bool includeStart, double point, bool loop) {
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    if (loop) {
        // With a point at 0.25 and time going from 1.9 to 2.3, floor(2.05) gives 2 loops, and the
        // point becomes 2.25, which lies inside. A negative count means the first loop has not
        // reached the point yet.
        const double loops = std::floor(hi - point);
        if (loops < 0) return false;
        point += loops;  // the latest occurrence at or before hi
    }
    if (point > hi) return false;
    // Leaving out the start keeps a point on the border of two forward passes from counting twice:
    // it was already the end of the pass before.
    return includeStart ? point >= lo : point > lo;
}

// CurrentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;

}  // namespace

// A second registration under the same name replaces the first; animators that already made their
// behaviours keep them.
void Animator::RegisterBehaviour(std::string name, BehaviourFactory factory) {
    const std::lock_guard lock(gFactoriesGuard);
    Factories()[std::move(name)] = std::move(factory);
}

bool Animator::LoadController(std::string_view resourcePath) {
    SetController(AnimatorController::Load(resourcePath));
    return controller_ != nullptr;
}

bool Animator::LoadControllerJson(std::string_view json, std::string_view source) {
    SetController(AnimatorController::Parse(json, source));
    return controller_ != nullptr;
}

// Marks the time callbacks of behaviours and events may be on the stack. A controller replaced
// meanwhile stays alive until the outermost call returns, so no callback runs on freed state.
class Animator::BusyScope {
public:
    explicit BusyScope(Animator& animator) : animator_(animator) { ++animator_.busy_; }
    ~BusyScope() {
        if (--animator_.busy_ == 0) animator_.retired_.clear();
    }
    // A copy would lower busy_ a second time for a single rise, and free the retired state too
    // early.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Animator& animator_;
};

// Accepts null, which leaves the animator without layers or parameters. The order matters: the
// rested time is settled on the old layers, these are then set aside, and generation_ rises before
// any new behaviour can run.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    Wake();
    BusyScope busy(*this);
    // Moved rather than destroyed, because a loop further up the stack may still be walking these
    // behaviours. Moving the vector leaves its elements where they are, so references to them stay
    // good.
    retired_.push_back({std::move(controller_), std::move(layers_)});
    ++generation_;
    controller_ = std::move(controller);
    layers_.clear();
    values_.clear();
    eventWarned_.clear();
    if (!controller_) return;

    // values_ runs parallel to the controller's parameters, so one index from FindParameter serves
    // both.
    for (const AnimatorParameter& parameter : controller_->parameters()) values_.push_back(parameter.initial);
    eventWarned_.assign(static_cast<std::size_t>(controller_->eventCount()), false);
    layers_.resize(controller_->layers().size());
    // Every layer gets its behaviours before the first state is entered, since an OnStateEnter may
    // already call Play on another layer.
    for (std::size_t i = 0; i < layers_.size(); ++i) MakeBehaviours(layers_[i], controller_->layers()[i]);
    const unsigned generation = generation_;
    // If an OnStateEnter sets another controller, that inner call has started its own layers, and
    // this loop must not touch them.
    for (std::size_t i = 0; i < layers_.size() && generation == generation_; ++i) {
        EnterState(static_cast<int>(i), controller_->layers()[i].defaultState, 0);
    }
}

// Makes fresh behaviours for this animator, stored by state index and in the order the state names
// them. A name that yields no behaviour is logged and left out; the state still plays.
void Animator::MakeBehaviours(LayerRuntime& runtime, const AnimatorLayer& layer) {
    runtime.behaviours.resize(layer.states.size());
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
        for (const std::string& name : layer.states[s].behaviours) {
            std::unique_ptr<StateBehaviour> behaviour = MakeBehaviour(name);
            if (behaviour) {
                runtime.behaviours[s].push_back(std::move(behaviour));
                continue;
            }
            Log::Warning(Who() + "no state behaviour '" + name + "' is registered (state '" + layer.states[s].name +
                         "' of " + controller_->source() + ")");
        }
    }
}

void Animator::OnEnable() { world().Get<AnimatorSystem>().Add(this); }

// Wake comes before Remove because it asks the system for the time passed at this animator's place
// there.
void Animator::OnDisable() {
    if (world().Find<AnimatorSystem>() == nullptr) return;  // the world is going
    Wake();                                                 // it stands still from here
    if (system_ != nullptr) system_->Remove(this);
}

void Animator::SetSpeed(float speed) {
    // Waking also brings back the full check, which matters when the speed turns negative:
    // AdvanceResting does not rest while a clock runs backwards.
    Wake();  // the time it rested runs at the speed it had
    speed_ = speed;
}

// ---- parameters ----

bool Animator::FirstWarning(std::string_view key) const {
    // The list outlives a change of controller, so a fault told once stays told. Callers prefix
    // some keys with "play:" or "layer:" to keep them apart from plain parameter names.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return false;
    warned_.emplace_back(key);
    return true;
}

// Gives the index into values_, or -1 for a missing name or another type; setters then store
// nothing and getters answer false or 0. triggerCounts lets GetBool read a trigger, while SetBool
// may not write one.
int Animator::ParameterFor(std::string_view name, ParameterType type, bool triggerCounts) const {
    // Messages are built only on a fault: setting parameters is on the game's per-frame path.
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        if (FirstWarning(name)) {
            Log::Warning(Who() + "no parameter '" + std::string(name) + "'" +
                         (controller_ ? "" : " (no controller loaded)"));
        }
        return -1;
    }
    const ParameterType actual = controller_->parameters()[index].type;
    if (actual != type && !(triggerCounts && actual == ParameterType::Trigger)) {
        if (FirstWarning(name)) {
            Log::Warning(Who() + "parameter '" + std::string(name) + "' is " + TypeName(actual) + ", not " +
                         TypeName(type));
        }
        return -1;
    }
    return index;
}

std::string Animator::Who() const { return "Animator on '" + gameObject()->name() + "': "; }

namespace {
std::atomic<bool> gRecordingByDefault{false};  // games on several threads make animators at once
}  // namespace

void Animator::SetRecordingByDefault(bool recording) { gRecordingByDefault = recording; }
bool Animator::RecordingByDefault() { return gRecordingByDefault; }

void Animator::Remember(AnimatorRecordKind kind, std::string_view name, double value, int layer) {
    if (!recording_) return;
    // Dropping half at once makes the costly shift rare: at 4096 entries the oldest 2048 go, and
    // the new one makes 2049.
    if (record_.size() >= kRecordLimit) record_.erase(record_.begin(), record_.begin() + kRecordLimit / 2);
    record_.push_back({kind, std::string(name), value, layer});
}

// The five setters share this shape. The call is recorded before the lookup, so the record also
// shows names the controller lacks. The change count rises even when the value stays the same or
// is refused, which costs a quiet layer one full pass and no more.
void Animator::SetBool(std::string_view name, bool value) {
    Remember(AnimatorRecordKind::Bool, name, value ? 1 : 0);
    if (int i = ParameterFor(name, ParameterType::Bool, false); i >= 0) values_[i].b = value;
    ++parameterChanges_;
    Wake();
}

void Animator::SetInteger(std::string_view name, int value) {
    Remember(AnimatorRecordKind::Int, name, value);
    if (int i = ParameterFor(name, ParameterType::Int, false); i >= 0) values_[i].i = value;
    ++parameterChanges_;
    Wake();
}

void Animator::SetFloat(std::string_view name, float value) {
    Remember(AnimatorRecordKind::Float, name, value);
    if (int i = ParameterFor(name, ParameterType::Float, false); i >= 0) values_[i].f = value;
    ++parameterChanges_;
    Wake();
}

void Animator::SetTrigger(std::string_view name) {
    Remember(AnimatorRecordKind::Trigger, name, 1);
    if (int i = ParameterFor(name, ParameterType::Trigger, false); i >= 0) values_[i].b = true;
    ++parameterChanges_;
    Wake();
}

void Animator::ResetTrigger(std::string_view name) {
    Remember(AnimatorRecordKind::ResetTrigger, name, 0);
    if (int i = ParameterFor(name, ParameterType::Trigger, false); i >= 0) values_[i].b = false;
    ++parameterChanges_;
    Wake();
}

bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterFor(name, ParameterType::Bool, true);
    return i >= 0 && values_[i].b;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterFor(name, ParameterType::Int, false);
    return i >= 0 ? values_[i].i : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterFor(name, ParameterType::Float, false);
    return i >= 0 ? values_[i].f : 0.0f;
}

// Unlike the getters, this asks without logging a warning for a missing name.
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// Counts what the record still holds; entries trimmed by Remember or cleared are gone.
int Animator::RecordCount(AnimatorRecordKind kind, std::string_view name) const {
    return static_cast<int>(std::count_if(record_.begin(), record_.end(), [&](const AnimatorRecordEntry& e) {
        return e.kind == kind && e.name == name;
    }));
}

// ---- states ----

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!controller_) {
        if (FirstWarning("play:" + std::string(state))) {
            Log::Warning(Who() + "cannot play '" + std::string(state) + "' (no controller loaded)");
        }
        return;
    }
    const auto& layers = controller_->layers();
    if (layer >= static_cast<int>(layers.size())) {
        if (FirstWarning("layer:" + std::to_string(layer)))
            Log::Warning(Who() + "has no layer " + std::to_string(layer));
        return;
    }
    int index = -1;
    if (layer >= 0) {
        index = layers[layer].FindState(state);
    } else {
        // The loop ends as soon as a state is found, so layer is left at the one that has it.
        for (std::size_t l = 0; l < layers.size() && index < 0; ++l) {
            index = layers[l].FindState(state);
            layer = static_cast<int>(l);
        }
    }
    if (index < 0) {
        if (FirstWarning("play:" + std::string(state)))
            Log::Warning(Who() + "has no state '" + std::string(state) + "'");
        return;
    }
    // Must come before EnterState: Wake adds the rested time to the layers' clocks, and done later
    // it would push the new state past its starting point.
    Wake();
    BusyScope busy(*this);
    EnterState(layer, index, normalizedTime);
}

bool Animator::Unchanged(unsigned generation, int layer, unsigned entries) const {
    // The generation is compared first, because a new controller may have fewer layers and the
    // index could then lie outside.
    return generation == generation_ && layers_[layer].entries == entries;
}

// Each entry takes a ticket, and a callback that jumps takes a higher one. If this call holds 5
// and an OnStateExit calls Play, the inner entry takes 6, and this one returns without setting its
// state. During the exits the layer still stands in the old state, so such a jump runs that
// state's exits again from the first.
void Animator::EnterState(int layer, int state, double normalizedTime) {
    const unsigned generation = generation_;
    const unsigned ticket = ++layers_[layer].entries;
    const int previous = layers_[layer].state;
    if (previous >= 0) {
        for (auto& behaviour : layers_[layer].behaviours[previous]) {
            behaviour->OnStateExit(*this, layer);
            if (!Unchanged(generation, layer, ticket)) return;  // the behaviour went elsewhere
        }
    }
    LayerRuntime& runtime = layers_[layer];
    runtime.state = state;
    runtime.time = normalizedTime;
    runtime.fresh = true;
    // The new state may have events, behaviours or exit times, so it must go through a full pass
    // before it can count as quiet.
    runtime.quietAt = kNotQuiet;
    Remember(AnimatorRecordKind::State, controller_->layers()[layer].states[state].name, 0, layer);
    for (auto& behaviour : layers_[layer].behaviours[state]) {
        behaviour->OnStateEnter(*this, layer);
        if (!Unchanged(generation, layer, ticket)) return;
    }
}

int Animator::LayerIndex(std::string_view layerName) const {
    if (!controller_) return -1;
    const auto& layers = controller_->layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

// The reference points into the controller, so copy the name if it must outlive a change of
// controller.
const std::string& Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return kNoState;
    return controller_->layers()[layer].states[layers_[layer].state].name;
}

float Animator::CurrentStateLength(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) return 0;
    return controller_->layers()[layer].states[layers_[layer].state].length;
}

float Animator::CurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    const LayerRuntime& runtime = layers_[layer];
    // Adds the rested time on the fly instead of waking, so reading the clock does not disturb the
    // rest. For an animator that is not resting the added part is 0.
    return static_cast<float>(runtime.time + RestingSeconds() * speed_ * runtime.quietRate);
}

bool Animator::IsInState(std::string_view name, int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].state >= 0 && CurrentStateName(layer) == name;
}

// ---- the pass ----

void Animator::Advance(float deltaTime) {
    // The BusyScope below also protects the references that AdvanceLayer and FireEvents hold into
    // the controller while callbacks run.
    if (!controller_) return;
    if (AdvanceResting(deltaTime)) return;
    BusyScope busy(*this);
    const unsigned generation = generation_;
    for (int layer = 0; layer < layerCount(); ++layer) {
        AdvanceLayer(layer, deltaTime);
        if (generation != generation_) return;  // a callback replaced the controller
    }
}

// Most animators on a board rest most of the time: then only their clocks move, and the
// system skips them until they wake.
bool Animator::AdvanceResting(float deltaTime) {
    // One layer with work is enough to refuse, and no clock has moved by then, so AdvanceLayer can
    // advance each layer from its old time. Layers without a state do not stand in the way.
    for (const LayerRuntime& runtime : layers_) {
        if (runtime.state >= 0 && (runtime.quietAt != parameterChanges_ || speed_ * runtime.quietRate < 0))
            return false;
    }
    // quietRate is the state's speed over its length: at speed 1 and length 0.5 it is 2, so 0.25
    // seconds add 0.5 of the state.
    for (LayerRuntime& runtime : layers_) runtime.time += static_cast<double>(deltaTime) * speed_ * runtime.quietRate;
    // Rest begins just when the system itself is advancing this very animator; a direct call to
    // Advance moves the clocks and leaves the animator awake.
    if (system_ != nullptr && system_->advancing_ && system_->passIndex_ == systemIndex_) {
        resting_ = true;
        restedAt_ = system_->PassedFor(systemIndex_);
        system_->Rest(systemIndex_);
    }
    return true;
}

double Animator::RestingSeconds() const {
    return resting_ && system_ != nullptr ? system_->PassedFor(systemIndex_) - restedAt_ : 0;
}

void Animator::Wake() {
    if (!resting_) return;
    // Measured before resting_ falls, since RestingSeconds gives 0 for an animator that is awake.
    const double behind = RestingSeconds();
    for (LayerRuntime& runtime : layers_) runtime.time += behind * speed_ * runtime.quietRate;
    resting_ = false;
    if (system_ != nullptr) system_->Wake(systemIndex_);
}

void Animator::AdvanceLayer(int layer, float deltaTime) {
    LayerRuntime& runtime = layers_[layer];
    if (runtime.state < 0) return;
    const unsigned generation = generation_;
    const unsigned entries = runtime.entries;
    const AnimatorState& state = controller_->layers()[layer].states[runtime.state];
    const double from = runtime.time;
    // Time is counted in lengths of the state: 0.1 seconds of a state 0.5 long, at speed 1, is a
    // step of 0.2. The length must not be zero.
    const double step = static_cast<double>(deltaTime) * speed_ * state.speed / state.length;
    const double to = from + step;
    const bool fresh = runtime.fresh;
    // Stored before any callback runs, so callbacks read the new time, and a jump made by one of
    // them is not overwritten afterwards.
    runtime.time = to;
    runtime.fresh = false;
    // A quiet layer has nothing left that time alone could bring; only its clock moves.
    if (runtime.quietAt == parameterChanges_ && step >= 0) return;
    runtime.quietAt = kNotQuiet;

    if (!FireEvents(layer, state, from, to, fresh)) return;
    for (auto& behaviour : layers_[layer].behaviours[layers_[layer].state]) {
        behaviour->OnStateUpdate(*this, layer);
        // After a jump, the remaining behaviours belong to a state the layer has left, and its
        // transitions no longer apply.
        if (!Unchanged(generation, layer, entries)) return;
    }
    const AnimatorTransition* transition = ChooseTransition(layer, state, from, to, fresh);
    if (transition == nullptr) {
        if (step >= 0 && OnlyParametersCanMove(layer, state, to)) {
            // No callback runs between ChooseTransition and this line, so the count stands for the
            // same values the transitions were judged by. A later setter makes the two counts
            // differ and ends the quiet.
            runtime.quietAt = parameterChanges_;
            runtime.quietRate = static_cast<double>(state.speed) / state.length;
        }
        return;
    }
    // Uses up the triggers of the chosen transition and leaves other triggers set. This happens
    // before EnterState, so a trigger set again by an OnStateEnter survives.
    for (const AnimatorCondition& condition : transition->conditions) {
        if (condition.mode == ConditionMode::Trigger) values_[condition.parameter].b = false;
    }
    EnterState(layer, transition->target, 0);
}

// False when an event's operation moved the animator elsewhere; the pass of this layer ends.
bool Animator::FireEvents(int layer, const AnimatorState& state, double from, double to, bool fresh) {
    const unsigned generation = generation_;
    const unsigned entries = layers_[layer].entries;
    const auto& events = state.events;
    const std::size_t count = events.size();
    // Events are sorted by time; in a loop the pass begins with the first one after the current
    // point, so those before the wrap come before those after it.
    std::size_t first = 0;
    if (state.loop) {
        // With events at 0.1 and 0.95 and time going from 1.9 to 2.3, the phase is 0.9 and the
        // walk starts at 0.95, then wraps to 0.1. On a fresh entry an event exactly at the phase
        // still counts, hence the two comparisons.
        const double phase = from - std::floor(from);
        while (first < count && (fresh ? events[first].time < phase : events[first].time <= phase)) ++first;
        if (first == count) first = 0;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const AnimationEvent& event = events[(first + k) % count];
        // An event fires at most once a pass, even when a long step covers several loops, because
        // Passes looks at its latest occurrence alone.
        if (!Passes(from, to, fresh, event.time, state.loop)) continue;
        // The message is sent each time the event passes; eventWarned_ limits just the warning, to
        // one per event.
        if (!gameObject()->SendMessage(event.operation) && !eventWarned_[event.id]) {
            eventWarned_[event.id] = true;
            Log::Warning(Who() + "event '" + event.operation + "' of state '" + state.name + "' has no receiver");
        }
        if (!Unchanged(generation, layer, entries)) return false;
    }
    return true;
}

const AnimatorTransition* Animator::ChooseTransition(int layer, const AnimatorState& state, double from, double to,
                                                     bool fresh) const {
    const AnimatorLayer& definition = controller_->layers()[layer];
    for (const AnimatorTransition& t : definition.anyState) {
        // Without this check, a condition that stays true would enter the same state anew on pass
        // after pass.
        if (t.target == layers_[layer].state && !t.canTransitionToSelf) continue;
        if (Allows(t, state, from, to, fresh)) return &t;
    }
    for (const AnimatorTransition& t : state.transitions) {
        if (Allows(t, state, from, to, fresh)) return &t;
    }
    return nullptr;
}

bool Animator::Allows(const AnimatorTransition& transition, const AnimatorState& state, double from, double to,
                      bool fresh) const {
    if (transition.hasExitTime) {
        // An exit time below 1 in a loop opens for the pass that crosses it, once per loop: 0.75
        // is met from 1.7 to 1.8, but not from 1.8 to 1.9. Other exit times stay open once
        // reached, so 2 in a loop holds from the second finished loop on.
        const bool everyLoop = state.loop && transition.exitTime < 1;
        const bool reached = everyLoop ? Passes(from, to, fresh, transition.exitTime, true) : to >= transition.exitTime;
        if (!reached) return false;
    }
    // With no conditions the loop finds nothing to refuse, and the exit time, if there is one,
    // decides alone.
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Holds(condition)) return false;
    }
    return true;
}

// Whether, going forward from `time`, the state has no event left to fire, no behaviour to
// update, and no transition waiting for an exit time: then no pass can change anything until
// a parameter changes, and the layer may rest.
bool Animator::OnlyParametersCanMove(int layer, const AnimatorState& state, double time) const {
    if (!layers_[layer].behaviours[layers_[layer].state].empty()) return false;
    for (const AnimationEvent& event : state.events) {
        // In a loop an event comes round again, so one is enough to keep the layer busy. Otherwise
        // an event at or before the present time is behind it.
        if (state.loop || event.time > time) return false;
    }
    const auto waitsForTime = [&](const AnimatorTransition& t) {
        // Mirrors the cases in Allows and must change with them: if a waiting exit time were
        // missed here, the layer would rest past it until some parameter was set.
        return t.hasExitTime && ((state.loop && t.exitTime < 1) || time < t.exitTime);
    };
    for (const AnimatorTransition& t : controller_->layers()[layer].anyState) {
        if (waitsForTime(t)) return false;
    }
    for (const AnimatorTransition& t : state.transitions) {
        if (waitsForTime(t)) return false;
    }
    return true;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    // The condition holds an index, good for both values_ and the controller's parameters. Ints
    // are compared with their own threshold, and floats for exact equality, without a tolerance.
    const ParameterValue& value = values_[condition.parameter];
    const bool isInt = controller_->parameters()[condition.parameter].type == ParameterType::Int;
    switch (condition.mode) {
        case ConditionMode::True:
        case ConditionMode::Trigger: return value.b;
        case ConditionMode::False: return !value.b;
        case ConditionMode::Greater: return isInt ? value.i > condition.intThreshold : value.f > condition.threshold;
        case ConditionMode::Less: return isInt ? value.i < condition.intThreshold : value.f < condition.threshold;
        case ConditionMode::Equals: return isInt ? value.i == condition.intThreshold : value.f == condition.threshold;
        case ConditionMode::NotEquals:
            return isInt ? value.i != condition.intThreshold : value.f != condition.threshold;
    }
    return false;
}

}  // namespace platform
