/*
 * Runs one delayed routine per scored seed, which updates the goal, asks for a win check and sends
 * off a flower. The routines share a count, and ReadyToCheckScore is true again once it is back at
 * 0; RoundManagerChecks waits on that flag. MStart has to run first, as it fills the particle
 * pool.
 */
#include "round/Score.h"

#include "audio/SoundController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/TamoFlower.h"
#include "round/FlowerSpawnLogic.h"
#include "round/Game.h"
#include "round/Goal.h"
#include "round/RoundManagerChecks.h"
#include "round/Tamo_Points.h"

platform::WorldLocal<bool> Score::ReadyToCheckScore{true};

void Score::Awake() { ReadyToCheckScore = true; }

void Score::MStart() {
    particles.assign(kPoolSize, ScoreParticle{});
    if (_TamoPoints != nullptr) _TamoPoints->FindFlowers();
}

platform::Routine Score::ShowScore(platform::Vec3 startWorldPos, float waitingTime, bool, int _xCol) {
    // Count and flag change before the first wait, so the delay already counts as pending. With
    // two seeds, the first to finish leaves the count at 1 and the flag false.
    ++numberOfScoresToMeasure;
    ReadyToCheckScore = false;
    const platform::ActivityToken busy = world().activity().Hold("score update");
    if (waitingTime > 0) co_await platform::Seconds{waitingTime};
    // The goal is updated before the win check, which asks the same goal whether it is complete.
    if (_Goal != nullptr) _Goal->UpdateGoalText(_xCol);
    audio::SoundController::Instance().PlayOneSplat();
    Game* game = _Game != nullptr ? _Game : Game::instance;
    if (game != nullptr && game->RoundReady && _RMC != nullptr) _RMC->CheckAchievedLevel(true);

    ScoreParticle* particle = nullptr;
    for (ScoreParticle& p : particles) {
        if (!p.inUse) {
            particle = &p;
            break;
        }
    }
    TamoFlower* flower = _TamoPoints != nullptr ? _TamoPoints->FindRandomTamoFlower() : nullptr;
    FlowerSpawnLogic* spawner = _xCol >= 0 && _xCol < 4 ? _GoalFlowerSpawn[static_cast<std::size_t>(_xCol)] : nullptr;
    if (particle != nullptr && flower != nullptr && spawner != nullptr) {
        spawner->SetSeedPop(startWorldPos, 3, particle, flower, GetSpriteViaColour(_xCol));
    } else {
        // A missing particle, flower or spawner costs only the flower. The count must still drop
        // below, or ShapeCountComplete would go on waiting.
        platform::Log::Error("Ran Out Of Flowers");
    }
    --numberOfScoresToMeasure;
    if (numberOfScoresToMeasure <= 0) {
        numberOfScoresToMeasure = 0;
        ReadyToCheckScore = true;
    }
}

int Score::GetSpriteViaColour(int col) const {
    if (col < 0 || col > 3) return colorSprites[0];
    return colorSprites[static_cast<std::size_t>(col)];
}

void Score::LevelReset() {
    if (_TamoPoints != nullptr) _TamoPoints->LevelReset();
}

void Score::LevelFailed(float& timeToWait) {
    timeToWait = 0;
    if (_TamoPoints != nullptr) _TamoPoints->LevelFailed(timeToWait);
}
