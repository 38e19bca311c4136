// The mixer and its players, heard through the numbers: pitch by resampling, loops, pause and
// stop, one-shots, pan, the low-pass, volume changes that glide instead of clicking, and the gain of
// each kind of sound.
#include <gtest/gtest.h>

#include <utility>

#include "platform/audio/Mixer.h"
#include "support/AudioSignals.h"

namespace {

using audiotest::Play;
using audiotest::Tone;

// Both cases run the same one-second tone through a fresh mixer and check three things: where the
// sound stops, how often it crosses zero, and how strong it is at the expected frequency. At pitch
// 2 the 440 Hz tone must end after 0.5 s and be heard at 880 Hz.
TEST(Mixer, PitchTwoHalvesAClipsLengthAndDoublesItsZeroCrossings) {
    struct Case {
        float pitch;
        double seconds;  // how long the clip lasts at that pitch
    };
    // Carried from the first pass to the second, so the pitch 1 case has to stay first in the
    // list: the other one is measured against it.
    double crossingsPerSecondAtOne = 0;
    for (const Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}}) {
        platform::Mixer mixer;
        platform::AudioPlayer& player = mixer.AddPlayer();
        player.SetClip(Tone(440, 1.0));
        player.SetPitch(c.pitch);
        player.Play();
        // Longer than either case lasts, so the clip has ended by itself when isPlaying is
        // checked.
        const auto out = Play(mixer, 1.2);
        // The last sound made is where the clip ended.
        std::size_t last = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out.left[i] != 0) last = i;
        }
        // The tolerance of 0.002 s is 96 frames at 48 kHz, which leaves room for a sine's final
        // samples being zero or close to it.
        EXPECT_NEAR(double(last) / platform::kAudioRate, c.seconds, 0.002) << "pitch " << c.pitch;
        EXPECT_FALSE(player.isPlaying());
        // The same cycles in half the time: twice the crossings each second.
        const double perSecond = audiotest::ZeroCrossings(out.left) / c.seconds;
        if (c.pitch == 1.0f)
            crossingsPerSecondAtOne = perSecond;
        else
            EXPECT_NEAR(perSecond, 2 * crossingsPerSecondAtOne, 8);
        // Measured only over the part that sounds, 48000 frames at pitch 1 and 24000 at pitch 2,
        // because the silence after the clip would pull the figure down.
        EXPECT_NEAR(audiotest::Strength(out.left, 440.0 * c.pitch, 0, std::size_t(c.seconds * 48000)), 0.5, 0.02);
    }
}

TEST(Mixer, ALoopPlaysOnPastItsEndAndPauseKeepsItsPlaceWhileStopRewinds) {
    platform::Mixer mixer;
    platform::AudioPlayer& player = mixer.AddPlayer();
    player.SetClip(Tone(200, 0.1));
    player.SetLoop(true);
    player.Play();
    // A quarter of a second through a 0.1 s clip is two whole turns and half of a third, hence the
    // position of 0.05 s below.
    Play(mixer, 0.25);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.05, 1e-3);
    player.Pause();
    const auto paused = Play(mixer, 0.1);
    // Exact silence is expected from the first frame, so pausing leaves no fading tail in the next
    // render.
    EXPECT_EQ(audiotest::Rms(paused.left), 0.0);
    EXPECT_TRUE(player.isPaused());
    EXPECT_FALSE(player.isPlaying());
    player.Play();
    EXPECT_NEAR(player.time(), 0.05, 1e-3) << "a paused player resumes where it was";
    player.Stop();
    player.Play();
    // Nothing is mixed between Play and this check, so the rewound position can be compared
    // exactly.
    EXPECT_EQ(player.time(), 0.0) << "a stopped one starts again";
}

TEST(Mixer, OneShotsPlayOnTopAndEndOnTheirOwn) {
    platform::Mixer mixer;
    platform::AudioPlayer& player = mixer.AddPlayer();
    // No clip is set on this player: one-shots alone are enough to make it count as playing, and
    // both run at once rather than the second replacing the first.
    player.PlayOneShot(Tone(300, 0.1));
    player.PlayOneShot(Tone(500, 0.2), 0.5f);
    EXPECT_TRUE(player.isPlaying());
    const auto out = Play(mixer, 0.3);
    EXPECT_NEAR(audiotest::Strength(out.left, 300, 0, 4800), 0.5, 0.02);
    // From frame 4800 the 0.1 s shot is over and only the second remains, its 0.5 strength scaled
    // by the 0.5 it was started with: 0.25.
    EXPECT_NEAR(audiotest::Strength(out.left, 500, 4800, 9600), 0.25, 0.02);
    EXPECT_FALSE(player.isPlaying());
}

// The two players use different pitches so that each ear can be searched for the other's tone. A
// full pan must leave a mono clip at its whole strength of 0.5 on its own side and below 0.001 on
// the other.
TEST(Mixer, PanPutsAMonoClipInOneEar) {
    platform::Mixer mixer;
    platform::AudioPlayer& left = mixer.AddPlayer();
    left.SetClip(Tone(200, 1.0));
    left.SetPan(-1);
    left.Play();
    platform::AudioPlayer& right = mixer.AddPlayer();
    right.SetClip(Tone(700, 1.0));
    right.SetPan(1);
    right.Play();
    const auto out = Play(mixer, 0.5);
    EXPECT_NEAR(audiotest::Strength(out.left, 200), 0.5, 0.02);
    EXPECT_LT(audiotest::Strength(out.left, 700), 1e-3);
    EXPECT_NEAR(audiotest::Strength(out.right, 700), 0.5, 0.02);
    EXPECT_LT(audiotest::Strength(out.right, 200), 1e-3);
}

TEST(Mixer, TheLowPassTakesTheEnergyOutOfAHighTone) {
    platform::Mixer mixer;
    platform::AudioPlayer& player = mixer.AddPlayer();
    // Two seconds cover the three half-second renders below. A shorter clip could run out during
    // the last one and lower its level for a reason unrelated to the filter.
    player.SetClip(Tone(8000, 2.0));
    player.Play();
    // The unfiltered level is taken first, as both later renders are judged relative to it.
    const double open = audiotest::Rms(Play(mixer, 0.5).left);
    player.lowPass().SetCutoff(1850);
    player.lowPass().SetEnabled(true);
    const auto closed = Play(mixer, 0.5);
    // The first 2400 frames, 50 ms, are left out so that the moment of switching on does not
    // count. After that less than a tenth of the open level may remain.
    EXPECT_LT(audiotest::Rms(closed.left, 2400), open * 0.1);
    player.lowPass().SetEnabled(false);
    EXPECT_NEAR(audiotest::Rms(Play(mixer, 0.5).left), open, open * 0.01) << "switched off it passes the sound";
}

TEST(Mixer, AVolumeChangeGlidesOverOneBlockInsteadOfStepping) {
    platform::Mixer mixer;
    platform::AudioPlayer& player = mixer.AddPlayer();
    auto dc = std::make_shared<platform::AudioClip>();
    // A constant signal has no movement of its own, so each difference between neighbouring
    // samples comes from the changing volume.
    dc->samples.assign(48000, 0.5f);
    player.SetClip(dc);
    player.Play();
    // Gets the player sounding at its full level before the volume is changed.
    Play(mixer, 0.1);
    player.SetVolume(0.0f);
    // One block of 800 frames. Gliding from 0.5 to 0 across it takes steps of about 0.5 / 800 =
    // 0.000625, under the limit of 0.001, while a sudden change would show as a step of 0.5.
    const auto out = Play(mixer, 800.0 / 48000);
    float largestStep = 0;
    for (std::size_t i = 1; i < out.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(out.left[i] - out.left[i - 1]));
    EXPECT_LT(largestStep, 0.001f);
    EXPECT_NEAR(out.left.back(), 0.0f, 1e-6f) << "and lands on it at the block's end";
}

TEST(Mixer, AKindsGainScalesOnlyThePlayersOfThatKind) {
    using platform::SoundKind;
    struct Case {
        SoundKind turned;
        float gain;
    };
    for (const Case c : {Case{SoundKind::Music, 0.5f}, Case{SoundKind::Effects, 0.0f}, Case{SoundKind::Tones, 0.25f}}) {
        platform::Mixer mixer;
        // One tone of each kind, each at its own pitch, so each can be heard apart in the mix.
        const std::pair<SoundKind, double> tones[] = {
            {SoundKind::Effects, 300}, {SoundKind::Music, 500}, {SoundKind::Ambience, 700}, {SoundKind::Tones, 900}};
        for (const auto& [kind, hertz] : tones) {
            platform::AudioPlayer& player = mixer.AddPlayer({}, kind);
            // Four tones of 0.2 add up to 0.8 at most, so the mix stays below full scale and the
            // strengths can be read separately.
            player.SetClip(Tone(hertz, 1.0, 0.2f));
            player.SetLoop(true);
            player.Play();
        }
        mixer.SetKindGain(c.turned, c.gain);
        Play(mixer, 0.05);  // past the block the change glides over
        const auto out = Play(mixer, 0.5);
        for (const auto& [kind, hertz] : tones) {
            // With Music at 0.5, the 500 Hz tone must fall to 0.1 while the other three stay at
            // 0.2.
            const double expected = 0.2 * (kind == c.turned ? c.gain : 1.0);
            EXPECT_NEAR(audiotest::Strength(out.left, hertz), expected, 0.01)
                << hertz << " Hz with kind " << static_cast<int>(c.turned) << " at " << c.gain;
        }
    }
}

TEST(Mixer, ManyLoudVoicesAreRoundedOffBelowFullScale) {
    platform::Mixer mixer;
    for (int i = 0; i < 8; ++i) {
        platform::AudioPlayer& player = mixer.AddPlayer();
        // Eight equal tones started together line up and would add to a peak of 7.2, far beyond
        // full scale.
        player.SetClip(Tone(220, 0.5, 0.9f));
        player.Play();
    }
    const auto out = Play(mixer, 0.2);
    for (float s : out.left) ASSERT_LE(std::fabs(s), 1.0f);
    // A sine peaking at 1 has an RMS of about 0.707, so this asks for a mix held close to full
    // scale, not one made safe by turning it far down.
    EXPECT_GT(audiotest::Rms(out.left), 0.7);
}

}  // namespace

namespace {

// Where nobody listens the mixer makes no sound, but its players keep the game's pace.
TEST(Mixer, AdvancingWithoutSoundEndsClipsWhenTheyWouldHaveEnded) {
    platform::Mixer mixer;
    auto outline = std::make_shared<platform::AudioClip>();
    // Gives the clip a length without any samples, which is all that Advance needs to move a
    // player and end it.
    outline->outlineFrames = 48000;  // one second, never rendered
    platform::AudioPlayer& once = mixer.AddPlayer();
    once.SetClip(outline);
    once.SetPitch(2.0f);
    once.Play();
    platform::AudioPlayer& looped = mixer.AddPlayer();
    looped.SetClip(Tone(100, 0.5));
    looped.SetLoop(true);
    looped.Play();
    // Each call moves the pitch 2 player by 1600 clip frames. After 29 calls it is at 46400 of
    // 48000, and the thirtieth brings it exactly to the end.
    for (int frame = 0; frame < 29; ++frame) mixer.Advance(800);
    EXPECT_TRUE(once.isPlaying()) << "29 frames at pitch 2: not yet through its second";
    mixer.Advance(800);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.0, 1e-6) << "half a second, twice round";
    const auto out = Play(mixer, 0.1);
    EXPECT_NEAR(audiotest::Strength(out.left, 100), 0.5, 0.02) << "an outline mixed is silence, a real clip plays on";
}

}  // namespace
