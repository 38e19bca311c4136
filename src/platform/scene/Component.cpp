/*
 * Carries out a component's side of enabling, routines and named operations. SetEnabled pairs
 * OnEnable with OnDisable through enabledCalled_, while routines and delayed calls go to the
 * world's scheduler with this component as their owner. These paths use owner_ and world_ without
 * a null test, so the component must be attached to an object first.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_ != nullptr && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled && world_ != nullptr) world_->startCheckDue_ = true;
    // On an inactive object only the flag changes; GameObject calls OnEnable later, when the
    // object becomes active.
    if (!owner_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_ && !destroyPending_) {
        // Set before the call, so that an OnEnable which disables the component again still gets
        // its OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The enabled flag is not tested: a disabled component on an active object can still start
    // routines.
    if (!owner_->activeInHierarchy() || destroyPending_) {
        Log::Warning("A routine of '" + owner_->name() + "' cannot start: its object is inactive");
        return {};
    }
    return world_->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world_->routines().Stop(handle); }
void Component::StopAllRoutines() { world_->routines().StopAll(this); }

void Component::DefineOperation(std::string name, std::function<void()> action) {
    operations_[std::move(name)] = std::move(action);
}

bool Component::HasOperation(std::string_view name) const { return operations_.find(name) != operations_.end(); }

bool Component::CallOperation(std::string_view name) {
    auto it = operations_.find(name);
    if (it == operations_.end()) return false;
    auto action = it->second;  // the operation may redefine itself
    action();
    return true;
}

void Component::Invoke(std::string_view name, float delay) { InvokeRepeating(name, delay, 0); }

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
    if (!HasOperation(name)) {
        Log::Warning("No operation '" + std::string(name) + "' to call on '" + owner_->name() + "'");
        return;
    }
    // The call keeps its own copy of the name, as the view may be gone by then, and looks the
    // operation up when it fires, so a redefinition made meanwhile takes effect.
    world_->routines().Call(
        this, std::string(name), delay, [this, n = std::string(name)] { CallOperation(n); }, rate);
}

void Component::CancelInvoke(std::string_view name) { world_->routines().CancelCalls(this, name); }
void Component::CancelInvoke() { world_->routines().CancelCalls(this); }
bool Component::IsInvoking(std::string_view name) const { return world_->routines().IsCalling(this, name); }

}  // namespace platform
