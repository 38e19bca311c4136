// The game's sound requests under the player's settings, on the game's own catalogue and
// recipes: what the effects and music settings let through, the board's splats and voices, the
// binaural tones under a level, and a request before the sound is set up.
#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "audio/SoundSystem.h"
#include "platform/audio/AudioSystem.h"
#include "support/AudioSignals.h"
#include "support/TestEngine.h"

namespace {

using audio::SoundOp;
using audio::SoundRequest;

// Keeps what the mixer played.
class Capture final : public platform::AudioSink {
public:
    // The samples are interleaved, left then right, so one frame takes two floats.
    void Write(const float* stereo, int frames) override {
        for (int i = 0; i < frames; ++i) {
            heard.left.push_back(stereo[2 * i]);
            heard.right.push_back(stereo[2 * i + 1]);
        }
    }
    // Grows for as long as the game runs, so a test notes its size to mark a moment: 48000 samples
    // are one second.
    audiotest::Signal heard;
};

// A scene engine with its sound started. The engine must stay the first member: the references
// after it are initialised from its world, in the order of declaration.
struct Game {
    std::unique_ptr<platform::Engine> engine = test_support::MakeSceneTestEngine(1);
    audio::SoundSystem& sound = engine->world().Get<audio::SoundSystem>();
    audio::SoundSettings& settings = engine->world().Get<audio::SoundSettings>();
    // Not owned: the listener itself is handed over to the sound in the constructor.
    Capture* capture = nullptr;

    Game(bool sfx = true, bool music = true) {
        const platform::CurrentWorldScope scope(engine->world());
        // The settings are made before the sound starts, so it comes up under them and not under
        // the defaults.
        settings.SetSfxOn(sfx);
        settings.SetMusicOn(music);
        audio::SoundOutput output;
        output.seed = 3;
        output.waitForClips = true;
        auto listener = std::make_unique<Capture>();
        // The pointer is taken before the move, which leaves the unique_ptr empty.
        capture = listener.get();
        output.listener = std::move(listener);
        EXPECT_EQ(sound.Start(std::move(output)), std::nullopt);
    }
    // Sends the request straight to the controller's sinks, with this game's world made current
    // for as long as it is handled.
    void Ask(const SoundRequest& request) {
        const platform::CurrentWorldScope scope(engine->world());
        engine->world().Get<audio::SoundController>().sinks().Send(request);
    }
    void Run(float seconds) { engine->RunFrames(std::lround(seconds * 60)); }
    const audio::SoundPlayback& playback() { return sound.playback(); }
    // Players stay in the pool after their effect ends, so the pool's size would count too many.
    int PlayingEffects() {
        int playing = 0;
        for (const platform::AudioPlayer* player : playback().effectPlayers()) playing += player->isPlaying();
        return playing;
    }
};

TEST(SoundTriggers, EachSettingSilencesOnlyWhatItGoverns) {
    struct Case {
        bool sfx, music;
        bool effectPlays, ambiencePlays, musicPlays;
    };
    // The ambience goes with the effects setting and not with the music one, as the second and
    // third cases show.
    for (const Case k : {Case{true, true, true, true, true}, Case{false, true, false, false, true},
                         Case{true, false, true, true, false}, Case{false, false, false, false, false}}) {
        Game game(k.sfx, k.music);
        game.Ask(audio::Effect::InterfaceClick);
        game.Ask(SoundOp::TapSFX);
        game.Ask({SoundOp::ForcedEffect, 51});  // whatever the settings
        game.Ask({SoundOp::Ambience, 3});
        game.Ask(audio::Music::LevelComplete);
        game.Run(0.1f);
        const std::string setting =
            std::string("sfx ") + (k.sfx ? "on" : "off") + ", music " + (k.music ? "on" : "off");
        // With effects on, the click, the tap and the forced effect all play; with them off, only
        // the forced one does.
        EXPECT_EQ(game.PlayingEffects(), k.effectPlays ? 3 : 1) << setting;
        EXPECT_EQ(game.playback().ambience().currentIndex() >= 0, k.ambiencePlays) << setting;
        EXPECT_EQ(game.playback().music().currentIndex() >= 0, k.musicPlays) << setting;
        if (!k.ambiencePlays) continue;
        // The ambience fades in on its own, with or without music (the map's start brings the
        // open world's ambience meanwhile: whichever plays reaches its volume).
        game.Run(3.0f);
        const auto& ambience = game.playback().ambience();
        const auto& entries = game.playback().catalogue().ambience;
        // Which ambience is playing by now is not fixed, so its catalogue entry is looked up by
        // the last track's name and the volume compared with that entry's.
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto& e) { return e.recipe == ambience.lastTrack()->name; });
        ASSERT_NE(entry, entries.end());
        EXPECT_FLOAT_EQ(ambience.players()[static_cast<std::size_t>(ambience.currentIndex())]->volume(), entry->volume)
            << setting;
    }
}

TEST(SoundTriggers, CaptureSplatsTakeTurnsAndNothingTurnsWhileEffectsAreOff) {
    Game game;
    std::vector<int> next;
    for (int i = 0; i < 5; ++i) {
        game.Ask(SoundOp::Splat);
        next.push_back(game.sound.triggers().currentSplat());
    }
    // The number read after each splat is the one whose turn comes next. There are four, so the
    // fourth splat brings it back to 0.
    EXPECT_EQ(next, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_TRUE(game.sound.triggers().splatSource().isPlaying());
    game.settings.SetSfxOn(false);
    game.Ask(SoundOp::Splat);
    // Still 1, as after the fifth splat: a silenced splat does not use up a turn.
    EXPECT_EQ(game.sound.triggers().currentSplat(), 1);
}

TEST(SoundTriggers, TheGirlCallsOutOnAboutAThirdOfHerThrows) {
    Game game;
    int voices = 0;
    for (int throwNumber = 0; throwNumber < 1000; ++throwNumber) {
        game.Ask(SoundOp::Voice);
        // No frames run in this test, so a voice would play on for good. Stopping it frees its
        // player and keeps it from being counted again on the next throw.
        for (platform::AudioPlayer* player : game.playback().effectPlayers()) {
            if (!player->isPlaying()) continue;
            // rfind from position 0 can match only at the start, so this says that the clip's name
            // begins with "voice".
            EXPECT_EQ(player->clip()->name.rfind("voice", 0), 0u);
            ++voices;
            player->Stop();
        }
    }
    // For 1000 independent draws at 0.32 the standard deviation is about 15, so 60 either way
    // allows roughly four of them.
    EXPECT_NEAR(voices, 320, 60);
}

TEST(SoundTriggers, TheBinauralTonesFadeInOverTwoSecondsOneToneInEachEar) {
    Game game(/*sfx=*/true, /*music=*/false);
    game.settings.SetHypnoticVolume(0.8f);
    // The map's gust of wind and the world's ambience, which start with the sound, are let go
    // first (a level's start fades the ambience out): the tones alone.
    game.Run(0.6f);
    game.Ask(SoundOp::RemoveStartSFX);
    game.Run(2.0f);
    game.Ask(SoundOp::BinauralBeginGame);
    game.Run(1.0f);
    const audio::BinauralTones& tones = game.sound.triggers().binaural();
    // The fade is linear over two seconds: halfway through, the volume is half of the 0.8 that was
    // set.
    EXPECT_NEAR(tones.volume(), 0.4f, 0.02f);
    game.Run(1.0f);
    EXPECT_NEAR(tones.volume(), 0.8f, 1e-5f);
    // Everything from this sample on is at the steady volume, so the strengths below are measured
    // clear of the fade.
    const std::size_t from = game.capture->heard.size();
    game.Run(1.0f);
    const auto& heard = game.capture->heard;
    const double left200 = audiotest::Strength(heard.left, 200, from),
                 left207 = audiotest::Strength(heard.left, 207, from);
    const double right207 = audiotest::Strength(heard.right, 207, from),
                 right200 = audiotest::Strength(heard.right, 200, from);
    EXPECT_GT(left200, 0.02);
    EXPECT_GT(right207, 0.02);
    // The left ear gets 200 Hz and the right 207 Hz. Each must be all but absent from the other
    // side, or the tones would be mixing before they reach the ears.
    EXPECT_GT(left200, 100 * left207);
    EXPECT_GT(right207, 100 * right200);
    // The fade-in is heard: the first half second far below the steady level.
    const std::size_t start = from - 2 * 48000;
    // The volume climbs from 0 to 0.2 in this half second, about 0.1 on average against the steady
    // 0.8: an eighth, well under the quarter allowed.
    EXPECT_LT(audiotest::Strength(heard.left, 200, start, start + 24000), 0.25 * left200);
}

TEST(SoundTriggers, TheBinauralTonesFollowTheSoundSettingAndTheHypnoticVolume) {
    Game game(/*sfx=*/false, /*music=*/false);
    game.Ask(SoundOp::BinauralBeginGame);
    game.Run(2.5f);
    const audio::BinauralTones& tones = game.sound.triggers().binaural();
    EXPECT_EQ(tones.volume(), 0.0f) << "effects off: no tones";
    game.settings.SetSfxOn(true);
    // No frame has run since the switch: the fade went on unheard while effects were off, so the
    // tones are at full volume at once.
    EXPECT_FLOAT_EQ(tones.volume(), 1.0f);
    game.settings.SetHypnoticVolume(0.3f);
    EXPECT_FLOAT_EQ(tones.volume(), 0.3f);
    game.Ask(SoundOp::BinauralEndGame);
    game.Run(1.0f);
    // Halfway through a two-second fade out from 0.3. The next 1.1 s take it past its end, where
    // the tones stop.
    EXPECT_NEAR(tones.volume(), 0.15f, 0.01f);
    game.Run(1.1f);
    EXPECT_FALSE(tones.playing());
}

TEST(SoundTriggers, EndingALevelDuringTheFadeInFadesOutFromWhereItGot) {
    Game game(true, false);
    game.Ask(SoundOp::BinauralBeginGame);
    game.Run(0.5f);
    game.Ask(SoundOp::BinauralEndGame);
    const float reached = game.sound.triggers().binaural().volume();
    // A quarter of the way through the two-second fade in, towards a volume of 1.
    EXPECT_NEAR(reached, 0.25f, 0.02f);
    game.Run(1.0f);
    // The fade out takes its full two seconds from whatever volume was reached, so a second later
    // half of it is left, about 0.125.
    EXPECT_NEAR(game.sound.triggers().binaural().volume(), reached / 2, 0.02f);
}

TEST(SoundTriggers, ALevelPlaysItsWorldsMusicUntilMusicIsSwitchedOff) {
    Game game;
    // The world is set before the level begins, since the begin request is what starts its music.
    game.sound.triggers().SetWorld(3);
    game.Ask(SoundOp::BinauralBeginGame);
    game.Run(0.1f);
    const auto& music = game.playback().music();
    ASSERT_GE(music.currentIndex(), 0);
    EXPECT_EQ(music.lastTrack()->name, "world3_music");
    game.settings.SetMusicOn(false);
    // The change is made within the setting call itself, before any frame runs: the quiet track
    // takes the place of the level's music.
    EXPECT_EQ(music.lastTrack()->name, "quiet");
    game.Run(3.0f);
    // A player may go on playing after the fade, but then only at zero volume.
    for (const platform::AudioPlayer* player : music.players()) {
        if (player->isPlaying()) {
            EXPECT_EQ(player->volume(), 0.0f) << player->clip()->name;
        }
    }
    game.settings.SetMusicOn(true);
    // The level is still on, so switching music back on returns to its world's track without a new
    // request.
    EXPECT_EQ(music.lastTrack()->name, "world3_music");
}

TEST(SoundTriggers, ARequestBeforeTheSoundIsSetUpIsRefusedWithAMessage) {
    auto engine = test_support::MakeSceneTestEngine(1);
    platform::LogCapture log;
    const platform::CurrentWorldScope scope(engine->world());
    // Getting the system creates it without starting it, so it is there to turn the request down.
    engine->world().Get<audio::SoundSystem>();
    audio::SoundController::Instance().PlayNewSound(audio::Effect::Star);
    EXPECT_EQ(log.Count("SoundController has no instance set. Sound played too early."), 1);
}

}  // namespace
