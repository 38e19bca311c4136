/*
 * Keeps flowers in two lists, unused and in use, and the falling bodies in a list of their own
 * beside the full one. The lists start empty, so MStart or FindFlowers has to run before a flower
 * can be handed out.
 */
#pragma once
// The girl's horn flower places and the bodies they fall on when a level is lost.
#include <vector>

#include "platform/scene/Component.h"

class TamoFlower;
class FlowerRigidBody;
class TamoInWorld;

class Tamo_Points : public platform::Component {
public:
    std::vector<TamoFlower*> _inActiveFlowers;
    std::vector<TamoFlower*> _ActiveActiveFlowers;
    std::vector<FlowerRigidBody*> _FlowerFalls;
    std::vector<FlowerRigidBody*> _ActiveFlowerFalls;
    platform::GameObject* _FlowerHolder = nullptr;
    platform::GameObject* _FlowerFallHolder = nullptr;
    TamoInWorld* _TamoMenu = nullptr;
    // Seconds counted per active flower in LevelFailed; DropFlowers pauses three times as long
    // between drops.
    float fallDelay = 0.3f;

    void FindFlowers();
    void MStart() { FindFlowers(); }
    TamoFlower* FindRandomTamoFlower();
    void PlaceFlowerBack(TamoFlower* flower);
    void LevelFailed(float& timeToWait);
    void LevelReset();
    platform::Routine DropFlowers();
    platform::Routine DropFlower(bool doAnotherDrop, bool wait);
    platform::Routine ResetFlower(FlowerRigidBody* body, TamoFlower* flower);

protected:
    void Update() override;
};
