#pragma once
// Turns each captured seed into a delayed count-down on its statue, a win check and a flower
// on the girl's horn.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class FlowerSpawnLogic;
class Tamo_Points;
class Goal;
class RoundManagerChecks;
class Game;

// A pooled score burst at the captured seed's place.
struct ScoreParticle {
    platform::Vec3 position{};
    bool inUse = false;
    bool playing = false;
};

class Score : public platform::Component {
public:
    std::vector<ScoreParticle> particles;
    std::array<int, 4> colorSprites{0, 1, 2, 3};
    std::array<FlowerSpawnLogic*, 4> _GoalFlowerSpawn{};
    Tamo_Points* _TamoPoints = nullptr;
    Goal* _Goal = nullptr;
    RoundManagerChecks* _RMC = nullptr;
    Game* _Game = nullptr;
    int numberOfScoresToMeasure = 0;
    static platform::WorldLocal<bool> ReadyToCheckScore;

    static constexpr int kPoolSize = 20;

    void MStart();
    platform::Routine ShowScore(platform::Vec3 startWorldPos, float waitingTime, bool fromSwiping, int _xCol);
    int GetSpriteViaColour(int col) const;
    void LevelReset();
    void LevelFailed(float& timeToWait);

protected:
    void Awake() override;
};
