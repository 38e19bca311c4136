#pragma once
// The game's one way to sound: every effect, track, pop and tone is asked for here, as a typed
// request, and handed to the sinks of the world that plays the game. Until the mixer is a sink
// the requests are traced in the debug log ("sound: sfx 29") and recorded when a test asks.
#include "audio/SoundRequest.h"
#include "platform/core/RequestSinks.h"
#include "platform/scene/World.h"

namespace audio {

class SoundController : public platform::System {
public:
    explicit SoundController(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}

    // The controller of the world the game runs in.
    static SoundController& Instance() { return platform::World::Current().Get<SoundController>(); }

    void PlayNewSound(Effect effect) { sinks_.Send(effect); }
    // An effect with no trigger: with `force` it plays even while the player has effects off.
    void PlayStaticSFXClip(Effect effect, bool force) {
        sinks_.Send(force ? SoundRequest{SoundOp::ForcedEffect, static_cast<int>(effect)} : SoundRequest{effect});
    }
    void PlayNewSound(Music music) { sinks_.Send(music); }
    void PlayNewAmbienceSound(Ambience ambience) { sinks_.Send(ambience); }
    void PlayPop(int popNum);  // the pop of a swipe of popNum + 1 cells; the fifth pop for longer ones
    void PlaySplat() { sinks_.Send(SoundOp::Splat); }
    void PlayOneSplat() { sinks_.Send(SoundOp::OneSplat); }
    void PlayTapSFX() { sinks_.Send(SoundOp::TapSFX); }
    void PlayVoice() { sinks_.Send(SoundOp::Voice); }
    void BinauralBeginGame() { sinks_.Send(SoundOp::BinauralBeginGame); }
    void BinauralEndGame() { sinks_.Send(SoundOp::BinauralEndGame); }
    void SetMusicLowPass() { sinks_.Send(SoundOp::SetMusicLowPass); }
    void RemoveOldSound() { sinks_.Send(SoundOp::RemoveOldSound); }
    void StopSound() { sinks_.Send(SoundOp::StopSound); }
    void StopAmbientSound() { sinks_.Send(SoundOp::StopAmbientSound); }
    void ContinueAmbience() { sinks_.Send(SoundOp::ContinueAmbience); }
    // The level moods' part: they know which world is open and whether its start sound plays.
    void PlayWorldSound() { sinks_.Send(SoundOp::PlayWorldSound); }
    void RemoveStartSFX() { sinks_.Send(SoundOp::RemoveStartSFX); }
    void PlayEndingTheme() { sinks_.Send(SoundOp::PlayEndingTheme); }
    void PlayRewardSpawnSound() { sinks_.Send(SoundOp::RewardSpawnSound); }

    platform::RequestSinks<SoundRequest>& sinks() { return sinks_; }

private:
    platform::RequestSinks<SoundRequest> sinks_{"sound"};
};

}  // namespace audio
