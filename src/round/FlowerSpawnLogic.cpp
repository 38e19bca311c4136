/*
 * Sends blossoms from the statue to their places on the girl. SetSeedPop queues a flower and
 * lights a particle; SpawnOneFlower adds one to flowersToSpawn and starts FlyToTamo if it is idle.
 * That single routine works through the queue in order. SetSeedPop has to come before its
 * SpawnOneFlower, because an empty queue resets the count and ends the routine.
 */
#include "round/FlowerSpawnLogic.h"

#include "audio/SoundController.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "progress/TamoFlower.h"
#include "round/GoalCounter.h"
#include "round/Score.h"

void FlowerSpawnLogic::Start() {
    // The statue sits in the perspective scene and the girl in the flat interface; both share the
    // plane z = 0 here, so the collider keeps its x and y.
    if (_collider != nullptr) {
        const platform::Vec3 p = transform().position();
        _collider->transform().SetPosition({p.x, p.y, 0});
    }
}

platform::Vec3 FlowerSpawnLogic::currentFlowerPos() const {
    const bool complete = _GCounter != nullptr && _GCounter->colorComplete;
    // Place 0 serves a completed colour and place 1 an unfinished one; each stands in for the
    // other when unset.
    platform::GameObject* place = flowerPositions[complete ? 0 : 1];
    if (place == nullptr) place = flowerPositions[complete ? 1 : 0];
    return place != nullptr ? place->transform().position() : transform().position();
}

void FlowerSpawnLogic::SetSeedPop(platform::Vec3 cellPos, float time, ScoreParticle* part, TamoFlower* flower,
                                  int sprite) {
    if (part != nullptr) {
        part->inUse = true;
        part->position = cellPos;
        StartRoutine(ActivateParticle(part, time));
    }
    flowersReady.push_back({flower, sprite});
}

platform::Routine FlowerSpawnLogic::ActivateParticle(ScoreParticle* part, float time) {
    part->playing = true;
    // A time of 3 keeps the particle lit for 0.4 seconds.
    co_await platform::Seconds{0.1f + 0.1f * time};
    part->playing = false;
    part->inUse = false;
}

void FlowerSpawnLogic::SpawnOneFlower() {
    ++flowersToSpawn;
    // Only the step from 0 to 1 starts the routine; later calls raise the count, which gives the
    // running loop another pass.
    if (flowersToSpawn == 1) StartRoutine(FlyToTamo());
}

platform::Routine FlowerSpawnLogic::FlyToTamo() {
    while (true) {
        if (flowersReady.empty()) {
            flowersToSpawn = 0;
            co_return;
        }
        if (_GCounter != nullptr && _GCounter->_AnimNew != nullptr) _GCounter->_AnimNew->SetTrigger("iconFlash");
        // Copied, because SetSeedPop may grow the vector during the wait below and leave a
        // reference dangling.
        const ReadyFlower ready = flowersReady.front();
        TamoFlower* flower = ready.flower;
        if (flower != nullptr) {
            flower->transform().SetPosition(currentFlowerPos());
            flower->BlossomFlower(ready.flowerSprite);
        }
        co_await platform::Seconds{0.1f};
        audio::SoundController::Instance().PlayNewSound(audio::Effect::Blossom);
        if (flower != nullptr) {
            platform::Tween::Cancel(flower->moveTweenId);
            // The four-second flight is not awaited, so the next flower leaves while this one is
            // still moving.
            flower->moveTweenId = platform::Tween::MoveLocal(flower->gameObject(), flower->DefaultPosition(), 4.0f)
                                      .SetEase(platform::Ease::OutExpo)
                                      .OnComplete([flower] { flower->OnHorn(); })
                                      .Id();
        }
        if (!flowersReady.empty()) flowersReady.erase(flowersReady.begin());
        --flowersToSpawn;
        if (flowersToSpawn <= 0) {
            flowersToSpawn = 0;
            co_return;
        }
    }
}
