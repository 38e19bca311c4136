#include "round/EndOfLevelParticle.h"

#include "round/RoundSound.h"

void EndOfLevelParticle::Set(bool sounds) {
    reached = false;
    trailPlaying = true;
    if (!sounds) RoundSound::Sfx(34);
}

void EndOfLevelParticle::Reached() {
    reached = true;
    trailPlaying = false;
    RoundSound::Sfx(33);
    burstPlaying = true;
}
