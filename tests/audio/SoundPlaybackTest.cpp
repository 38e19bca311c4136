// The sound controller driven by game time: its effects pool, the music and ambience
// cross-fades, the hand-back to the remembered loop, clips made on demand and the music's
// low-pass sweep.
#include <gtest/gtest.h>

#include "audio/SoundPlayback.h"
#include "platform/core/Log.h"

namespace {

using audio::SoundPlayback;
using audio::TrackEntry;

// One game frame, the step of every update here.
constexpr float kFrame = 1.0f / 60.0f;

// The lengths matter to the tests: the one-second jingle sets when the music is handed back, and
// the click is over within a few frames.
nlohmann::json Recipes() {
    return nlohmann::json::parse(R"({
        "loopA": {"length": 2.0, "layers": [{"freq": 220}]},
        "loopB": {"length": 2.0, "layers": [{"freq": 330}]},
        "jingle": {"length": 1.0, "layers": [{"freq": 440}]},
        "loopC": {"length": 2.0, "layers": [{"freq": 550}]},
        "click": {"length": 0.05, "layers": [{"freq": 2000}]}})");
}

// The default fade of half a second is 30 frames. The return fade of 0.25 s is what a jingle's
// hand-back is timed by.
TrackEntry Track(const std::string& recipe, bool loop, float pitch = 1.0f, float fade = 0.5f) {
    TrackEntry entry;
    entry.name = recipe;
    entry.recipe = recipe;
    entry.volume = 0.8f;
    entry.pitch = pitch;
    entry.loop = loop;
    entry.fadeTime = fade;
    entry.returnFadeTime = 0.25f;
    return entry;
}

// A controller on a small catalogue: effect 0 a click with a pitch range; music 0 and 1 loops,
// 2 a one-second jingle, 3 the first loop at another pitch, 4 the jingle at pitch 2, 5 a loop
// whose clip is made on first use; ambience 0 a loop.
struct Controller {
    // The playback is built on the mixer and the library, so it is declared after them: members
    // are destroyed in reverse order, and it goes first.
    platform::Mixer mixer;
    platform::ClipLibrary library{Recipes()};
    std::unique_ptr<SoundPlayback> playback;

    Controller() {
        // Renders are waited for, so the frame on which a clip is ready does not depend on the
        // machine's speed.
        library.SetWaitForRenders(true);
        audio::SoundCatalogue catalogue;
        audio::SfxEntry click;
        click.recipe = "click";
        click.volume = 0.5f;
        click.pitchLowest = 0.9f;
        click.pitchHighest = 1.1f;
        catalogue.effects = {click};
        catalogue.music = {Track("loopA", true),       Track("loopB", true),         Track("jingle", false),
                           Track("loopA", true, 1.5f), Track("jingle", false, 2.0f), Track("loopC", true)};
        catalogue.ambience = {Track("loopB", true, 1.0f, 1.0f)};
        for (auto* tracks : {&catalogue.music, &catalogue.ambience}) {
            for (TrackEntry& entry : *tracks) {
                // loopC is left without a clip, which makes music 5 the one entry that has to be
                // rendered when it is asked for.
                if (entry.recipe != "loopC") entry.clip = library.Get(entry.recipe);
            }
        }
        catalogue.effects[0].clip = library.Get("click");
        // The catalogue is moved away here, so its clips must be filled in before this line.
        playback = std::make_unique<SoundPlayback>(mixer, library, std::move(catalogue), 7);
    }
    // Steps whole frames, rounded so that float error cannot lose one: 0.25 s is 15 frames. Each
    // frame updates the fades and then mixes 800 stereo frames, 1/60 s at 48 kHz. The block is
    // thrown away, but the mixing is needed: it is what moves the players on through their clips.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            playback->Update(kFrame);
            std::vector<float> block(1600);
            mixer.Mix(block.data(), 800);
        }
    }
    const std::vector<platform::AudioPlayer*>& music() const { return playback->music().players(); }
    // Players are numbered in the order they were made, so the first track asked for is on 0 and
    // the one that cross-fades with it on 1.
    platform::AudioPlayer& Music(int i) const { return *music()[static_cast<std::size_t>(i)]; }
};

TEST(SoundPlayback, EffectsPlayAtOnceOnFreePlayersAndBadIdsAreRefused) {
    Controller c;
    platform::LogCapture log;
    c.playback->PlayNewSound(false, -1);
    // The catalogue holds one effect, so 1 is the first id past its end. The negative id is
    // dropped without a message.
    c.playback->PlayNewSound(false, 1);
    EXPECT_TRUE(c.playback->effectPlayers().empty());
    EXPECT_EQ(log.Count("SFX id not found"), 1) << "only the id past the catalogue is an error";
    for (int i = 0; i < 3; ++i) c.playback->PlayNewSound(false, 0);
    ASSERT_EQ(c.playback->effectPlayers().size(), 3u) << "three at once while none is free: three players";
    for (const platform::AudioPlayer* player : c.playback->effectPlayers()) {
        EXPECT_EQ(player->name(), "SFX");
        EXPECT_TRUE(player->isPlaying());
        EXPECT_FLOAT_EQ(player->volume(), 0.5f);
        EXPECT_GE(player->pitch(), 0.9f);
        EXPECT_LE(player->pitch(), 1.1f);
    }
    // Even at the lowest pitch, 0.9, the 0.05 s click lasts under 0.06 s, so all three players
    // have finished.
    c.Run(0.2f);
    c.playback->PlayNewSound(false, 0);
    EXPECT_EQ(c.playback->effectPlayers().size(), 3u) << "finished players are used again";
}

TEST(SoundPlayback, TheCurrentTrackAgainDoesNothingUnlessTheCheckIsSkipped) {
    Controller c;
    c.playback->PlayNewSound(true, 0, false, false);
    c.Run(1.0f);
    c.playback->PlayNewSound(true, 0);
    EXPECT_EQ(c.music().size(), 1u);
    // Entry 3 shares loopA's clip with entry 0 and differs in pitch (1.5), so the check for the
    // current track has to compare both.
    c.playback->PlayNewSound(true, 3);
    EXPECT_EQ(c.music().size(), 2u) << "the same clip at another pitch cross-fades";
    EXPECT_EQ(c.playback->music().currentIndex(), 1);
    // No frame has run since the last request, so both earlier players are still busy with their
    // cross-fade and a third is needed.
    c.playback->PlayNewSound(true, 3, /*skipCheck=*/true, false);
    EXPECT_EQ(c.music().size(), 3u);
    EXPECT_EQ(c.playback->music().currentIndex(), 2);
}

TEST(SoundPlayback, ACrossFadeReachesItsTargetAtItsEndAndStopsTheOldTrack) {
    struct Case {
        float fade;
        int framesToTarget;
    };
    // Half a second is 30 frames of 1/60 s. A fade of zero or less has no length to divide by and
    // must land on its target in the first frame.
    for (const Case k : {Case{0.5f, 30}, Case{0.0f, 1}, Case{-1.0f, 1}}) {
        Controller c;
        c.playback->PlayNewSound(true, 0, false, false);
        c.Run(1.0f);
        EXPECT_FLOAT_EQ(c.Music(0).volume(), 0.8f);
        c.playback->PlayCustomSound(true, c.library.Get("loopB"), 0.6f, 1.0f, true, k.fade, 0.5f);
        // Stops one frame short of the target, so the last frame is checked on its own. For the
        // instant fades this runs nothing.
        for (int i = 0; i < k.framesToTarget - 1; ++i) c.Run(kFrame);
        if (k.framesToTarget > 1) {
            EXPECT_LT(c.Music(1).volume(), 0.6f) << "fade " << k.fade;
            EXPECT_GT(c.Music(0).volume(), 0.0f);
        }
        c.Run(kFrame);
        EXPECT_NEAR(c.Music(1).volume(), 0.6f, 1e-5f) << "fade " << k.fade;
        EXPECT_FALSE(c.Music(0).isPlaying()) << "fade " << k.fade;
    }
}

TEST(SoundPlayback, MusicIdsOutsideTheCatalogueAreRefusedAndThirteenIsDroppedSilently) {
    Controller c;
    platform::LogCapture log;
    // 13 is past the end of this catalogue too, yet logs nothing, so it has to be dropped before
    // the range check that reports 6 below.
    c.playback->PlayNewSound(true, 13);
    c.playback->PlayNewSound(true, -4);
    EXPECT_EQ(log.Entries().size(), 0u);
    // The catalogue has music 0 to 5, so 6 is the first id outside it.
    c.playback->PlayNewSound(true, 6);
    EXPECT_EQ(log.Count("Music id not found"), 1);
    EXPECT_TRUE(c.music().empty());
    c.playback->PlayNewAmbienceSound(1);
    EXPECT_TRUE(c.playback->ambience().players().empty());
    EXPECT_EQ(log.Entries().size(), 1u) << "an ambience id outside the catalogue says nothing";
}

// A one-second jingle over the remembered loop: the loop fades to nothing but keeps its place,
// and comes back up as the jingle ends, however fast the jingle plays.
TEST(SoundPlayback, ATrackThatDoesNotLoopHandsBackToTheRememberedLoopAtItsPitchsEnd) {
    struct Case {
        int jingle;
        float handBackAt;  // the clip's length over its pitch, less the hand-back fade
    };
    // Both jingles use the one-second clip. At pitch 1 it lasts 1 s, less the 0.25 s return fade:
    // 0.75 s. At pitch 2 it lasts 0.5 s, less 0.25 s: 0.25 s.
    for (const Case k : {Case{2, 0.75f}, Case{4, 0.25f}}) {
        Controller c;
        c.playback->PlayNewSound(true, 0);
        c.Run(1.0f);
        c.playback->PlayNewSound(true, k.jingle);
        // Two frames before the hand-back the jingle must still be current; the three frames run
        // further down cross the moment, with a frame to spare for rounding.
        c.Run(k.handBackAt - 2 * kFrame);
        EXPECT_EQ(c.playback->music().currentIndex(), 1) << "jingle " << k.jingle;
        EXPECT_TRUE(c.Music(0).isPlaying()) << "the remembered loop plays on, silent once its fade is over";
        // The loop's fade out takes 0.5 s. Only the slower jingle, checked at about 0.72 s, is
        // past it; the faster one is checked at about 0.22 s, while the loop is still fading.
        if (k.handBackAt > 0.5f) {
            EXPECT_FLOAT_EQ(c.Music(0).volume(), 0.0f);
        }
        c.Run(3 * kFrame);
        EXPECT_EQ(c.playback->music().currentIndex(), 0) << "jingle " << k.jingle;
        // The length of the return fade, after which the loop is back at its own volume and the
        // jingle's player has stopped.
        c.Run(0.25f);
        EXPECT_NEAR(c.Music(0).volume(), 0.8f, 1e-5f) << "jingle " << k.jingle;
        EXPECT_FALSE(c.Music(1).isPlaying());
    }
}

TEST(SoundPlayback, ForgettingTheRememberedLoopDuringItsFadeOutStopsIt) {
    Controller c;
    c.playback->PlayNewSound(true, 0);
    c.Run(1.0f);
    c.playback->PlayNewSound(true, 2);
    // Well inside the loop's half-second fade. The next 0.4 s carry it past the end, where a loop
    // that is no longer remembered is stopped and not kept playing in silence.
    c.Run(0.2f);
    c.playback->RemoveOldSound();
    c.Run(0.4f);
    EXPECT_FALSE(c.Music(0).isPlaying());
    // The jingle is now 1.6 s old and its clip lasts 1 s, so the moment for a hand-back has
    // passed.
    c.Run(1.0f);
    EXPECT_EQ(c.playback->music().currentIndex(), 1) << "nothing to hand back to";
}

TEST(SoundPlayback, APausedPlayerIsNotFreeSoANewTrackLeavesTheRememberedOneAlone) {
    Controller c;
    c.playback->PlayNewSound(true, 0);
    c.Run(1.0f);
    c.playback->StopSound();
    // About a second into the two-second loop, so a restart from the top would show as a different
    // time.
    const double pausedAt = c.Music(0).time();
    c.playback->PlayNewSound(true, 1);
    ASSERT_EQ(c.music().size(), 2u);
    EXPECT_EQ(c.Music(0).clip()->name, "loopA");
    EXPECT_TRUE(c.Music(0).isPaused());
    // The new loop takes over as the remembered one, though the paused player keeps its clip and
    // its place.
    EXPECT_EQ(c.playback->music().rememberedIndex(), 1);
    c.playback->PlayOldSound();
    EXPECT_DOUBLE_EQ(c.Music(0).time(), pausedAt) << "it resumes where it was";
}

TEST(SoundPlayback, AmbienceFadesInWhereNoMusicHasPlayed) {
    Controller c;
    c.playback->PlayNewAmbienceSound(0);
    // Just the ambience entry's own fade of one second, so its volume of 0.8 is reached at the end
    // of this run.
    c.Run(1.0f);
    ASSERT_EQ(c.playback->ambience().players().size(), 1u);
    EXPECT_NEAR(c.playback->ambience().players()[0]->volume(), 0.8f, 1e-5f);
    EXPECT_TRUE(c.music().empty());
}

TEST(SoundPlayback, AClipMadeOnDemandPlaysOnTheNextFrame) {
    Controller c;
    // The entry has no clip yet, so the request waits and no player is made until the next update.
    c.playback->PlayNewSound(true, 5);
    EXPECT_TRUE(c.music().empty());
    c.Run(kFrame);
    ASSERT_EQ(c.music().size(), 1u);
    EXPECT_EQ(c.Music(0).clip()->name, "loopC");
    EXPECT_NE(c.playback->catalogue().music[5].clip, nullptr) << "kept for the next request";
}

TEST(SoundPlayback, TheLowPassSweepClosesToItsLowestAndOpensAgainThenSwitchesOff) {
    Controller c;
    c.playback->PlayNewSound(true, 0);
    c.Run(0.5f);
    // Held by reference, so each check below reads the filter as it stands after the frames just
    // run.
    const platform::LowPassFilter& filter = c.Music(0).lowPass();
    EXPECT_FALSE(filter.enabled());
    EXPECT_FLOAT_EQ(filter.resonance(), 2.0f);
    c.playback->SetMusicLowPass();
    EXPECT_TRUE(filter.enabled());
    EXPECT_FLOAT_EQ(filter.cutoff(), 22000.0f);
    // The sweep is sampled every 1.1 s: on the way down, at its lowest about 2.2 s in, and at 3.3
    // s, which mirrors 1.1 s. The final 1.2 s reach 4.5 s, just past its end.
    c.Run(1.1f);
    const float halfway = filter.cutoff();
    EXPECT_LT(halfway, 22000.0f * 0.3f) << "eased out: most of the way down early";
    c.Run(1.1f);
    EXPECT_NEAR(filter.cutoff(), 1850.0f, 5.0f);
    c.Run(1.1f);
    EXPECT_NEAR(filter.cutoff(), halfway, 50.0f) << "back up the same way";
    c.Run(1.2f);
    EXPECT_FALSE(filter.enabled());
}

TEST(SoundPlayback, ANewSweepTakesOverSoTheFirstsEndCannotSwitchTheFilterOff) {
    Controller c;
    c.playback->PlayNewSound(true, 0);
    c.playback->SetMusicLowPass();
    c.Run(3.0f);
    c.playback->SetMusicLowPass();
    // The first sweep began 4.6 s ago and would have ended at about 4.4 s. If its end still acted,
    // the filter would be off here.
    c.Run(1.6f);  // past where the first sweep would have ended
    const platform::LowPassFilter& filter = c.Music(0).lowPass();
    EXPECT_TRUE(filter.enabled());
    EXPECT_LT(filter.cutoff(), 5000.0f) << "the second sweep, 1.6 s in, is near its lowest";
    // Now 4.6 s into the second sweep, whose own end does switch the filter off.
    c.Run(3.0f);
    EXPECT_FALSE(filter.enabled());
}

}  // namespace
