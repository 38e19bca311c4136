/*
 * Maps each type to one component and its owner, erasing entries when the owner is destroyed and
 * checking the rest at each lookup.
 */
#include "scenes/SceneRefs.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

SceneRefs::SceneRefs(platform::World& world)
    : objectDestroyed_(world.objectDestroyed.Connect([this](platform::GameObject* object) {
          std::erase_if(table_, [object](const auto& entry) { return entry.second.owner == object; });
      })) {}

platform::Component* SceneRefs::Find(std::type_index type) const {
    auto it = table_.find(type);
    if (it == table_.end()) return nullptr;
    const Entry& entry = it->second;
    const auto& parts = entry.owner->components();
    const bool onIt =
        std::any_of(parts.begin(), parts.end(), [&](const auto& c) { return c.get() == entry.component; });
    // `onIt` must come first: a component removed on its own leaves a dangling pointer that may be
    // compared but not followed.
    return onIt && !entry.component->destroyPending() ? entry.component : nullptr;
}
