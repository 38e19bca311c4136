/*
 * Each tap on the scenery plays an effect with a randomly drawn number and fires the animator's
 * "tap" trigger, while a shared flag lets only the first tap log the mushroom achievement.
 */
#include "progress/EnvironmentObj.h"

#include "audio/SoundController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

platform::WorldLocal<bool> EnvironmentObj::EnvironmentObjTapped;

void EnvironmentObj::OBJClicked() {
    _randomNumRange = platform::Random::Range(20, 23);
    PlayTapSound(_randomNumRange);
    if (Animator != nullptr) Animator->SetTrigger("tap");
    if (!EnvironmentObjTapped) {
        EnvironmentObjTapped = true;
        platform::Log::Info("achievement: mushroom_tap");
    }
}

void EnvironmentObj::PlayTapSound(int id) { audio::SoundController::Instance().PlayNewSound(audio::Effect{id}); }
