// Sound and vibration requests: what the trace writes, what a recording holds, and the pop clamp.
#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "audio/VibrateManager.h"
#include "platform/core/Log.h"

namespace {

using audio::SoundOp;
using audio::SoundRequest;

// The world is made first because Instance() finds the controller through the current world. The
// whole list is compared at once, so a request traced twice, or in another order, fails as well as
// a missing one.
TEST(SoundController, EachRequestIsTracedAtDebugLevel) {
    platform::World world;
    platform::LogCapture log;
    auto& sound = audio::SoundController::Instance();
    sound.PlayNewSound(audio::Effect::Star);
    sound.PlayStaticSFXClip(audio::Effect::InterfaceClick, true);
    sound.PlayNewSound(audio::Music::Quiet);
    sound.PlayNewAmbienceSound(audio::Ambience::Quiet);
    sound.PlaySplat();
    sound.BinauralEndGame();
    audio::VibrateManager::Instance().Vibrate(audio::VibrationType::NormalSwipe, 4);
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.level, platform::LogLevel::Debug) << entry.message;
        lines.push_back(entry.message);
    }
    // The lines carry the ids' numbers: Star is 29, and the interface click, asked for with the
    // forcing flag, is 51 and reads "forced sfx".
    EXPECT_EQ(lines,
              (std::vector<std::string>{"sound: sfx 29", "sound: forced sfx 51", "sound: music 2", "sound: ambience 9",
                                        "sound: splat", "sound: binaural end", "vibration: NormalSwipe 4"}));
}

TEST(SoundController, ARecordingHoldsTheRequestsMadeSinceItWasAskedFor) {
    platform::World world;
    auto& sound = world.Get<audio::SoundController>();
    sound.PlayTapSFX();
    // Asking for the recording is what starts it, so the tap before it is left out. The reference
    // is held, not a copy, so it shows the later requests too.
    const auto& recorded = sound.sinks().Recording().Requests();
    sound.PlayNewSound(audio::WinStar(2));
    sound.RemoveOldSound();
    // WinStar(2) is expected as effect 8.
    EXPECT_EQ(recorded, (std::vector<SoundRequest>{audio::Effect{8}, SoundOp::RemoveOldSound}));
    // Each world keeps its own: the requests of a second game stay out of this one's.
    platform::World other;
    // The newer world is now the current one, so Instance() below reaches its controller and not
    // the first world's.
    const auto& otherRecorded = other.Get<audio::SoundController>().sinks().Recording().Requests();
    audio::SoundController::Instance().PlayVoice();
    EXPECT_EQ(recorded.size(), 2u);
    EXPECT_EQ(otherRecorded, (std::vector<SoundRequest>{SoundOp::Voice}));
}

TEST(SoundController, PopsBeyondTheFiveClipsAreClamped) {
    platform::World world;
    auto& sound = world.Get<audio::SoundController>();
    const auto& recorded = sound.sinks().Recording().Requests();
    // -3 is raised to 0 and 9 lowered to 4; 0, 2 and 4 pass unchanged.
    for (int popNum : {-3, 0, 2, 4, 9}) sound.PlayPop(popNum);
    std::vector<int> pops;
    for (const SoundRequest& request : recorded) pops.push_back(request.id);
    EXPECT_EQ(pops, (std::vector<int>{0, 0, 2, 4, 4}));
}

}  // namespace
