#pragma once
// The world's sound output: the mixer and the sinks it plays into. At the end of every frame it
// mixes as much sound as the frame lasted (unscaled game time, so a paused game still breathes)
// and hands the block to every sink. Headless runs thus hear exactly their game time, however
// fast they run; a window run's frames follow the wall clock and so does its sound.
#include <memory>
#include <vector>

#include "platform/audio/AudioSink.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/World.h"

namespace platform {

class AudioSystem : public System {
public:
    explicit AudioSystem(World&) {}
    void OnPhase(Phase phase, World& world) override;

    Mixer& mixer() { return mixer_; }
    AudioSink& AddSink(std::unique_ptr<AudioSink> sink);
    // Mixes `seconds` of sound into the sinks now (the frame does this with its own length).
    void Pull(double seconds);

private:
    Mixer mixer_;
    std::vector<std::unique_ptr<AudioSink>> sinks_;
    std::vector<float> block_;
    double owedFrames_ = 0;  // the part of a frame not yet mixed, carried to the next
};

}  // namespace platform
