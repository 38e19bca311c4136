/*
 * Declares a component that keeps flowers with their sprites in flowersReady, beside a count still
 * to spawn and two position objects, and offers coroutines that can work over several frames.
 */
#pragma once
// Sends the flowers reserved by scored seeds from a statue to their places on the girl's horn.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class GoalCounter;
class TamoFlower;
struct ScoreParticle;

class FlowerSpawnLogic : public platform::Component {
public:
    // Pairs a flower with its sprite number; a default entry has a null flower.
    struct ReadyFlower {
        TamoFlower* flower = nullptr;
        int flowerSprite = 0;
    };
    std::array<platform::GameObject*, 2> flowerPositions{};
    GoalCounter* _GCounter = nullptr;
    platform::GameObject* _collider = nullptr;
    int flowersToSpawn = 0;
    std::vector<ReadyFlower> flowersReady;

    platform::Vec3 currentFlowerPos() const;
    void SetSeedPop(platform::Vec3 cellPos, float time, ScoreParticle* part, TamoFlower* flower, int sprite);
    void SpawnOneFlower();
    platform::Routine ActivateParticle(ScoreParticle* part, float time);
    platform::Routine FlyToTamo();

protected:
    void Start() override;
};
