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

    // The scene's component of type T; null when it has none (or it is being destroyed).
    template <class T>
    T* Get() const {
        auto it = table_.find(typeid(T));
        if (it == table_.end() || it->second->destroyPending()) return nullptr;
        return static_cast<T*>(it->second);
    }
    // Notes `component` unless one of its type is noted already.
    template <class T>
    void Note(T* component) {
        if (component != nullptr) table_.try_emplace(typeid(T), component);
    }
    // Notes `component` in place of any other of its type (null forgets the type).
    template <class T>
    void Set(T* component) {
        if (component == nullptr) {
            table_.erase(typeid(T));
        } else {
            table_[typeid(T)] = component;
        }
    }
    void Clear() { table_.clear(); }

    void OnPhase(platform::Phase, platform::World&) override {}

private:
    std::unordered_map<std::type_index, platform::Component*> table_;
    platform::Connection objectDestroyed_;
};
