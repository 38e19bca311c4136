#pragma once
// What every scene builder makes its scene with: objects (named, parented, placed), components
// and animators with their controller. Each component added through the kit is noted in the
// scene's table (SceneRefs), so a part is named once, where it is added, and read back by type.
#include <string>
#include <utility>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "scenes/SceneRefs.h"

namespace platform {
class Animator;
}

class SceneKit {
public:
    // Starts the scene's table afresh: the builder fills it.
    explicit SceneKit(platform::World& world);

    platform::World& world() const { return world_; }
    SceneRefs& refs() const { return refs_; }

    platform::GameObject* Make(std::string name, platform::GameObject* parent = nullptr) const {
        return world_.Create(std::move(name), parent);
    }
    // Made at `local` in its parent's space (in the world when it has none).
    platform::GameObject* Make(std::string name, platform::GameObject* parent, platform::Vec3 local) const;

    template <class T, class... Args>
    T* Add(platform::GameObject* object, Args&&... args) const {
        T* component = object->AddComponent<T>(std::forward<Args>(args)...);
        refs_.Note(component);
        return component;
    }
    // An animator running the controller of data/<controller>.json.
    platform::Animator* AddAnimator(platform::GameObject* object, const char* controller) const;

private:
    platform::World& world_;
    SceneRefs& refs_;
};
