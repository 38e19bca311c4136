/*
 * Gives callers static access to a list of place objects without a pointer to the component.
 */
#pragma once
// Fixed flower positions that the world rewards read.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class FlowerPositions : public platform::Component {
public:
    static platform::WorldLocal<FlowerPositions*> instance;
    std::vector<platform::GameObject*> positions;
    platform::GameObject* _parent = nullptr;

    // A zero vector also stands for a missing instance, index or object.
    static platform::Vec3 GetFlowerPos(int index);
    static platform::GameObject* GetFlowerTrans();

protected:
    void Awake() override;
    void OnDestroy() override;
};
