/*
 * Switches one particle's trail and burst flags and plays its sounds, with Set at departure and
 * Reached on arrival.
 */
#include "round/EndOfLevelParticle.h"

#include "audio/SoundController.h"

void EndOfLevelParticle::Set(bool sounds) {
    reached = false;
    trailPlaying = true;
    if (!sounds) audio::SoundController::Instance().PlayNewSound(audio::Effect::EndParticleSent);
}

void EndOfLevelParticle::Reached() {
    reached = true;
    trailPlaying = false;
    audio::SoundController::Instance().PlayNewSound(audio::Effect::EndParticleArrives);
    burstPlaying = true;
}
