#pragma once
#include <cstdint>
// A component: one piece of behaviour on a scene object.
//
// Lifecycle: Awake once when first on an active object; OnEnable / OnDisable whenever it starts
// or stops being enabled on an active object; Start once before its first Update (the frame
// after it was made); Update / LateUpdate every frame and FixedUpdate every physics step while
// enabled; OnDestroy when its object (or it) is destroyed at the end of the frame.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/routine/Routine.h"
#include "platform/scene/PointerEvent.h"

namespace platform {

class GameObject;
class Transform;
class World;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    World& world() const { return *world_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyPending() const { return destroyPending_; }  // destroyed, going at the end of the frame

    // Routines of this component; they end when the component is destroyed or its object is
    // deactivated, and StopAllRoutines ends them at once.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Named operations: delayed calls by name, animation events and messages call them.
    void DefineOperation(std::string name, std::function<void()> action);
    bool HasOperation(std::string_view name) const;
    bool CallOperation(std::string_view name);  // false when there is none of that name
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float rate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Pointer handlers: called on the components of the object whose collider is under the pointer.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The world calls these on every running component each frame (or physics step). A class
    // that does not override one reaches the empty default once, which notes it, and the world
    // passes the component by from then on.
    virtual void Update() { skipsUpdate_ = true; }
    virtual void LateUpdate() { skipsLateUpdate_ = true; }
    virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    World* world_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyPending_ = false;
    bool skipsUpdate_ = false;
    bool skipsLateUpdate_ = false;
    bool skipsFixedUpdate_ = false;
    long createdFrame_ = 0;
    std::uint64_t serial_ = 0;  // creation order across the world
    std::map<std::string, std::function<void()>, std::less<>> operations_;
};

// The component as a T, or null. A final type is told by its type alone, without the walk
// through the class tree a cast makes: the scene looks up its layout rectangles every frame.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace platform
