/*
 * Answers static lookups through the registered component, with a zero vector or null when there
 * is none.
 */
#include "round/FlowerPositions.h"

#include "platform/scene/GameObject.h"

platform::WorldLocal<FlowerPositions*> FlowerPositions::instance;

void FlowerPositions::Awake() { instance = this; }

// A later component's Awake takes over the slot, so an older one must not clear it when destroyed.
void FlowerPositions::OnDestroy() {
    if (instance == this) instance = nullptr;
}

platform::Vec3 FlowerPositions::GetFlowerPos(int index) {
    if (instance == nullptr || index < 0 || index >= static_cast<int>(instance->positions.size())) return {};
    platform::GameObject* p = instance->positions[static_cast<std::size_t>(index)];
    return p != nullptr ? p->transform().position() : platform::Vec3{};
}

platform::GameObject* FlowerPositions::GetFlowerTrans() { return instance != nullptr ? instance->_parent : nullptr; }
