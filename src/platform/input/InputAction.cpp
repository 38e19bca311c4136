/*
 * Turns device readings into action values and started, performed and canceled events. Building a
 * set builds its maps, and each map builds its actions before attaching bindings in data order, so
 * a composite comes before its parts. Enabling an action enlists it with the InputSystem. Evaluate
 * then picks the strongest reading among the bindings, processes it and moves inProgress_
 * accordingly. State is updated before each event is reported, because a listener may disable the
 * action in the middle of it.
 */
#include "platform/input/InputAction.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

bool HasCall(const std::vector<InputCall>& calls, const char* name) {
    return std::any_of(calls.begin(), calls.end(), [&](const InputCall& c) { return c.name == name; });
}

float Actuation(Vec2 v) { return v.Length(); }

// The stick dead zone: below min nothing, from min to max scaled up to full, above max full.
Vec2 StickDeadzone(Vec2 v, const InputCall& call) {
    const float min = call.Parameter("min", 0.125f);
    const float max = call.Parameter("max", 0.925f);
    const float length = v.Length();
    // The second test guards the division below when min is zero and the stick is at rest.
    if (length < min || length <= 0) return {};
    // With the defaults, a length of 0.525 becomes (0.525 - 0.125) / 0.8 = 0.5. A max that is not
    // above min turns everything past the dead zone into full deflection.
    const float scaled = max > min ? std::min(1.0f, (length - min) / (max - min)) : 1.0f;
    return v * (scaled / length);
}

// Processors run in list order, each on the result of the one before; a call with another name
// leaves the value as it is.
Vec2 Process(Vec2 v, const std::vector<InputCall>& processors) {
    for (const InputCall& call : processors) {
        if (call.name == "StickDeadzone") v = StickDeadzone(v, call);
    }
    return v;
}

constexpr float kPressPoint = 0.5f;
// The gap between the two points stops a control that hovers near 0.5 from pressing and releasing
// repeatedly: once pressed, 0.45 still holds, and only a value below 0.375 releases.
constexpr float kReleasePoint = kPressPoint * 0.75f;

}  // namespace

InputAction::InputAction(InputActionMap& map, const InputActionData& data, std::uint64_t serial)
    : map_(map), data_(data), serial_(serial), press_(HasCall(data.interactions, "Press")) {}

// The system must not keep a pointer to a dead action. Unlike Disable, this reports no canceled
// event.
InputAction::~InputAction() {
    if (enabled_) map_.set().system().Drop(this);
}

void InputAction::NoteLayout(const std::string& layout) {
    if (layout == "Keyboard") {
        heard_ |= KindBit(DeviceKind::Keyboard);
    } else if (layout == "Mouse" || layout == "Pointer") {
        heard_ |= KindBit(DeviceKind::Mouse);
    } else {
        // Any layout not named above counts as a gamepad.
        heard_ |= KindBit(DeviceKind::Gamepad);
    }
}

void InputAction::AddBinding(const InputBindingData& data) {
    Binding binding;
    binding.processors = data.processors;
    binding.press = HasCall(data.interactions, "Press");
    if (data.isComposite) {
        std::vector<InputCall> call;
        ParseInputCalls(data.path, call);
        // A composite's path is a call, not a control: "2DVector(mode=2)" gives 2, and a call
        // without the parameter gives 0.
        binding.compositeMode = call.empty() ? 0 : static_cast<int>(call[0].Parameter("mode", 0));
    } else {
        binding.path = ControlPath::Parse(data.path);
        if (binding.path) NoteLayout(binding.path->layout);
    }
    bindings_.push_back(std::move(binding));
}

// Parts join the most recently added binding, so the composite has to be added first. A part whose
// path does not parse is dropped.
void InputAction::AddPart(const InputBindingData& data) {
    if (bindings_.empty()) return;
    if (auto path = ControlPath::Parse(data.path)) {
        NoteLayout(path->layout);
        bindings_.back().parts.push_back({*path, data.name});
    }
}

InputAction::Reading InputAction::ReadBinding(const Binding& binding,
                                              const std::vector<std::unique_ptr<InputDevice>>& devices) const {
    Reading best;
    best.press = binding.press;
    if (binding.path) {
        for (const auto& device : devices) {
            if (!device->MatchesLayout(binding.path->layout)) continue;
            const auto raw = device->Read(binding.path->control);
            if (!raw) continue;
            const Vec2 v = Process(*raw, binding.processors);
            // The null test accepts the first matching device even at rest, so the reading names a
            // device at zero actuation. The strict comparison leaves ties with the earlier device.
            if (best.device == nullptr || Actuation(v) > best.actuation)
                best = {v, Actuation(v), device.get(), binding.press};
        }
        return best;
    }
    // A 2-D composite: each direction from its part's strongest control.
    float up = 0, down = 0, left = 0, right = 0, strongest = 0;
    for (const Part& part : binding.parts) {
        float amount = 0;
        const InputDevice* from = nullptr;
        for (const auto& device : devices) {
            if (!device->MatchesLayout(part.path.layout)) continue;
            const auto raw = device->Read(part.path.control);
            if (raw && (from == nullptr || raw->x > amount)) {
                amount = std::clamp(raw->x, 0.0f, 1.0f);
                from = device.get();
            }
        }
        // Both digital modes turn the amount into all or nothing at the press point; mode 2 keeps
        // it analog.
        if (binding.compositeMode != 2) amount = amount >= kPressPoint ? 1.0f : 0.0f;
        // The composite as a whole is credited to the device of its most strongly pressed part.
        if (from != nullptr && (best.device == nullptr || amount > strongest)) {
            best.device = from;
            strongest = amount;
        }
        // Several parts may share a direction, and the strongest counts rather than their sum.
        // Opposite directions cancel out in the subtraction below.
        if (part.direction == "up") up = std::max(up, amount);
        if (part.direction == "down") down = std::max(down, amount);
        if (part.direction == "left") left = std::max(left, amount);
        if (part.direction == "right") right = std::max(right, amount);
    }
    Vec2 v{right - left, up - down};
    // Up and right together give (1, 1) with length 1.41, scaled back to about (0.71, 0.71), so a
    // diagonal is no stronger than a single direction.
    if (binding.compositeMode == 0 && v.Length() > 1) v = v / v.Length();
    best.value = Process(v, binding.processors);
    best.actuation = Actuation(best.value);
    return best;
}

void InputAction::Report(Callback& event) {
    const CallbackContext context{*this, value_, device_};
    event.Invoke(context);
}

// Inside one action the bindings compete rather than add up: the strongest reading supplies both
// value and device, and a tie goes to the binding listed first.
void InputAction::Evaluate(const std::vector<std::unique_ptr<InputDevice>>& devices) {
    if (!enabled_) return;
    Reading strongest;
    for (const Binding& binding : bindings_) {
        const Reading reading = ReadBinding(binding, devices);
        if (reading.device != nullptr && (strongest.device == nullptr || reading.actuation > strongest.actuation))
            strongest = reading;
    }
    // The action's own processors come after those of the binding, so they see an already
    // processed value.
    const Vec2 value = Process(strongest.value, data_.processors);
    const float actuation = Actuation(value);
    const Vec2 before = value_;
    device_ = strongest.device;

    // A "Press" on a binding matters only while that binding supplies the strongest reading; one
    // on the action itself applies throughout.
    if (data_.type == ActionType::Button || press_ || strongest.press) {
        // A button stores its magnitude in x, so ReadFloat gives the strength whatever the
        // direction of the control.
        value_ = data_.type == ActionType::Button ? Vec2{actuation, 0} : value;
        if (!inProgress_ && actuation >= kPressPoint) {
            inProgress_ = true;
            Report(started);
            // A started listener may have disabled the action, which already reported canceled;
            // performed must not follow that.
            if (inProgress_) Report(performed);
        } else if (inProgress_ && actuation < kReleasePoint) {
            inProgress_ = false;
            Report(canceled);
        }
        return;
    }
    value_ = value;
    if (data_.type == ActionType::PassThrough) {
        // Pass-through has no phases: inProgress_ is left alone and a return to zero is reported
        // as performed.
        if (value_ != before) Report(performed);
        return;
    }
    // There is no press point here: any non-zero value after processing starts the action, so a
    // dead zone decides when a resting stick counts as zero.
    if (actuation > 0) {
        if (!inProgress_) {
            inProgress_ = true;
            Report(started);
            if (inProgress_) Report(performed);
        } else if (value_ != before) {
            Report(performed);
        }
    } else if (inProgress_) {
        inProgress_ = false;
        Report(canceled);
    }
}

void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    map_.set().system().Enlist(this);
}

void InputAction::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    map_.set().system().Drop(this);
    // Value and device are cleared before the report, so canceled listeners see zero and no
    // device.
    value_ = {};
    device_ = nullptr;
    if (inProgress_) {
        inProgress_ = false;
        Report(canceled);
    }
}

// Actions are built first because bindings find theirs by name. A binding whose action is not in
// the map is skipped.
InputActionMap::InputActionMap(InputActionSet& set, const InputActionMapData& data) : set_(set), name_(data.name) {
    for (const InputActionData& action : data.actions) {
        actions_.push_back(std::make_unique<InputAction>(*this, action, set.system().NextSerial()));
    }
    for (const InputBindingData& binding : data.bindings) {
        InputAction* action = Find(binding.action);
        if (action == nullptr) continue;
        if (binding.isPartOfComposite) {
            action->AddPart(binding);
        } else {
            action->AddBinding(binding);
        }
    }
}

InputAction* InputActionMap::Find(std::string_view action) const {
    for (const auto& a : actions_) {
        if (a->name() == action) return a.get();
    }
    return nullptr;
}

// For names the program relies on: a missing one is logged and ends the process. Find is the
// lookup for names that may be absent.
InputAction& InputActionMap::operator[](std::string_view action) const {
    InputAction* found = Find(action);
    if (found == nullptr) {
        Log::Error("The action map " + name_ + " has no action " + std::string(action));
        std::abort();
    }
    return *found;
}

// The flag records the last call on the map; actions can also be enabled or disabled one by one
// without changing it.
void InputActionMap::Enable() {
    enabled_ = true;
    for (const auto& action : actions_) action->Enable();
}

void InputActionMap::Disable() {
    enabled_ = false;
    for (const auto& action : actions_) action->Disable();
}

// A world must be current at this point. The system reference is set before the maps are built,
// since their constructors take serials from it.
InputActionSet::InputActionSet(const InputActionSetData& data)
    : system_(World::Current().Get<InputSystem>()), name_(data.name), controlSchemes_(data.controlSchemes) {
    for (const InputActionMapData& map : data.maps) maps_.push_back(std::make_unique<InputActionMap>(*this, map));
}

InputActionSet::~InputActionSet() {
    // Actions leave the system quietly: nobody listens to a set being taken down.
    for (const auto& map : maps_) {
        for (const auto& action : map->actions()) {
            action->started.Clear();
            action->performed.Clear();
            action->canceled.Clear();
        }
    }
}

InputActionMap* InputActionSet::FindMap(std::string_view map) const {
    for (const auto& m : maps_) {
        if (m->name() == map) return m.get();
    }
    return nullptr;
}

InputActionMap& InputActionSet::operator[](std::string_view map) const {
    InputActionMap* found = FindMap(map);
    if (found == nullptr) {
        Log::Error("The action set " + name_ + " has no map " + std::string(map));
        std::abort();
    }
    return *found;
}

std::vector<InputAction*> InputActionSet::actions() const {
    std::vector<InputAction*> all;
    for (const auto& map : maps_) {
        for (const auto& action : map->actions()) all.push_back(action.get());
    }
    return all;
}

// Compares the owning set by address, so an action of the same name in another instance of the
// same data does not count.
bool InputActionSet::Contains(const InputAction& action) const { return &action.actionMap().set() == this; }

void InputActionSet::Enable() {
    for (const auto& map : maps_) map->Enable();
}

void InputActionSet::Disable() {
    for (const auto& map : maps_) map->Disable();
}

}  // namespace platform
