#pragma once
// The built scene's table of components, one per type: the builder kit notes each component it
// adds (the first of its type), and the wiring, the runner, the bot and tests read it back by
// type. Kept by the world; an entry goes when its object is destroyed, so a cleared scene leaves
// no stale entry behind.
#include <typeindex>
#include <unordered_map>

#include "platform/core/Event.h"
#include "platform/scene/World.h"

class SceneRefs : public platform::System {
public:
    explicit SceneRefs(platform::World& world);

    // The scene's component of type T; null when it has none (or it is gone or being destroyed).
    template <class T>
    T* Get() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    // Notes `component` unless one of its type is noted (and still there) already.
    template <class T>
    void Note(T* component) {
        if (component != nullptr && Find(typeid(T)) == nullptr) Set(component);
    }
    // Notes `component` in place of any other of its type (null forgets the type).
    template <class T>
    void Set(T* component) {
        if (component == nullptr) {
            table_.erase(typeid(T));
        } else {
            table_[typeid(T)] = Entry{component->gameObject(), component};
        }
    }
    void Clear() { table_.clear(); }

    void OnPhase(platform::Phase, platform::World&) override {}

private:
    // The owner is kept to tell whether the component is still on it without touching a
    // component destroyed on its own; entries go with their owners.
    struct Entry {
        platform::GameObject* owner;
        platform::Component* component;
    };
    platform::Component* Find(std::type_index type) const;

    std::unordered_map<std::type_index, Entry> table_;
    platform::Connection objectDestroyed_;
};
