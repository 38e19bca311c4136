#include "scenes/SceneRefs.h"

#include "platform/scene/GameObject.h"

SceneRefs::SceneRefs(platform::World& world)
    : objectDestroyed_(world.objectDestroyed.Connect([this](platform::GameObject* object) {
          std::erase_if(table_, [object](const auto& entry) { return entry.second->gameObject() == object; });
      })) {}
