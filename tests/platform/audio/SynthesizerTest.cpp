// Clips made from recipes: the same recipe always gives the same clip, tones come out at their
// frequencies, and every clip that loops runs from its last sample into its first without a step.
#include <gtest/gtest.h>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synthesizer.h"
#include "support/AudioSignals.h"

namespace {

using nlohmann::json;

TEST(Synthesizer, ARecipeAlwaysRendersTheSameClip) {
    const json recipe = json::parse(R"({"length": 0.5, "channels": 2, "seed": 3, "layers": [
        {"wave": "noise", "decay": 0.1, "lowpass": [3000, 300]},
        {"wave": "saw", "freq": [220, 110], "decay": 0.2, "pan": 0.5, "detune": 10}],
        "echo": {"time": 0.1, "feedback": 0.3, "mix": 0.3}})");
    // The two renders get different names, so equal samples also show that the name has no
    // influence on the sound, not even on the noise layer.
    const platform::ClipRef a = platform::Synthesize(recipe, "a"), b = platform::Synthesize(recipe, "b");
    EXPECT_EQ(a->channels, 2);
    // Half a second at 48 kHz. Frames count moments in time, so two channels do not double the
    // number.
    EXPECT_EQ(a->frames(), 24000);
    EXPECT_EQ(a->samples, b->samples);
    // Two silent clips would be equal as well, so the render must also contain sound.
    EXPECT_GT(audiotest::Rms(a->samples), 0.01);
}

TEST(Synthesizer, TonesComeOutAtTheirFrequenciesAndNotesAtTheirTimes) {
    // Each note is a start time in seconds and a shift in semitones: the second begins at 0.5 s
    // and lies 12 semitones up, which turns 440 Hz into 880 Hz.
    const json recipe = json::parse(R"({"length": 1.5, "peak": 0.5, "layers": [
        {"wave": "sine", "freq": 440, "dur": 0.4, "attack": 0.01, "release": 0.01,
         "notes": [[0, 0], [0.5, 12]]}]})");
    const platform::ClipRef clip = platform::Synthesize(recipe, "notes");
    const auto& x = clip->samples;
    // The first note fills frames 0 to 19200 and the second 24000 to 43200. Both windows open 2400
    // frames late, well past the 0.01 s attack.
    EXPECT_NEAR(audiotest::Strength(x, 440, 2400, 19200), 0.5, 0.03);
    EXPECT_LT(audiotest::Strength(x, 880, 2400, 19200), 0.01);
    EXPECT_NEAR(audiotest::Strength(x, 880, 26400, 43200), 0.5, 0.03);
    // The window keeps about 1000 frames clear of the first note's end, more than its release of
    // 480 frames, and stops short of the second note.
    EXPECT_LT(audiotest::Rms(x, 20200, 23800), 1e-6) << "silence between the notes";
}

// Every looping clip of the game's recipes, and a small piece whose notes and echoes run past
// its end.
TEST(Synthesizer, LoopingClipsHaveNoStepAtTheirSeam) {
    // Two bars of four beats at 240 bpm last only 2 s, so a late note's decay and the 0.3 s echoes
    // reach beyond the end and have to be folded back into the start.
    const json small = json::parse(R"({"channels": 2, "seam": "fold", "seed": 2, "music": {
        "bpm": 240, "bars": 2, "root": 60, "chords": [[0, 4, 7], [5, 9, 12]],
        "pad": {"wave": "triangle", "attack": 0.2, "release": 0.3, "gain": 0.1, "detune": 8},
        "arp": {"wave": "sine", "decay": 0.4, "gain": 0.1, "step": 0.5, "pattern": [0, 1, 2]},
        "melody": {"wave": "sine", "decay": 0.6, "gain": 0.2, "scale": [0, 2, 4, 7, 9], "density": 0.8}},
        "echo": {"time": 0.3, "feedback": 0.5, "mix": 0.4}})");
    const json effects = audiotest::RecipeFile("effects");
    const json music = audiotest::RecipeFile("music");
    const json ambience = audiotest::RecipeFile("ambience");
    const std::vector<std::pair<std::string, json>> loops = {
        {"a small piece", small},
        {"binaural_left", effects.at("binaural_left")},
        {"binaural_right", effects.at("binaural_right")},
        {"world0_music", music.at("world0_music")},
        {"world5_ambience", ambience.at("world5_ambience")},
    };
    for (const auto& [name, recipe] : loops) {
        const platform::ClipRef clip = platform::Synthesize(recipe, name);
        for (int channel = 0; channel < clip->channels; ++channel) {
            // The jump from the last sample to the first is judged against the largest step within
            // the same channel, so the limit suits both smooth and rough clips. Channels are
            // checked separately because one alone could click.
            const audiotest::Steps steps = audiotest::StepsOf(*clip, channel);
            // Without this a silent clip would pass, since its seam and its inner steps are both
            // zero.
            EXPECT_GT(steps.largestInside, 0.0f) << name;
            EXPECT_LE(steps.atSeam, steps.largestInside) << name << " channel " << channel;
        }
    }
}

TEST(Synthesizer, GameMusicLoopsLastAMinuteOrMore) {
    const json music = audiotest::RecipeFile("music");
    for (const auto& item : music.items()) {
        const std::string& name = item.key();
        const json& recipe = item.value();
        // The recipe file holds other sounds too, so the pieces are picked by name: those
        // containing "_music", plus the ending theme.
        if (name.find("_music") == std::string::npos && name != "ending_theme") continue;
        const auto& piece = recipe.at("music");
        // Four beats to a bar and 60 / bpm seconds to a beat: 32 bars at 120 bpm would give 64 s.
        const double seconds = piece.at("bars").get<double>() * 4 * 60 / piece.at("bpm").get<double>();
        EXPECT_GE(seconds, 60.0) << name;
        EXPECT_EQ(recipe.value("seam", ""), "fold") << name;
    }
}

TEST(ClipLibrary, AClipAskedForInTheBackgroundIsMadeOnceAndShared) {
    platform::ClipLibrary library(json::parse(R"({"beep": {"length": 0.2, "layers": [{"freq": 880}]}})"));
    EXPECT_FALSE(library.Has("nothing"));
    // An unknown name is answered with null instead of an error.
    EXPECT_EQ(library.Get("nothing"), nullptr);
    library.Request("beep");
    // The render runs in the background, so Ready may only be relied on once the wait is over.
    library.WaitForAll();
    const platform::ClipRef ready = library.Ready("beep");
    ASSERT_NE(ready, nullptr);
    // Compares the clip references, not their samples: Get must hand out the clip already made,
    // not render another.
    EXPECT_EQ(library.Get("beep"), ready);
}

TEST(ClipLibrary, WaitingForRendersMakesAClipThereWhenAskedFor) {
    platform::ClipLibrary library(json::parse(R"({"long": {"length": 3.0, "layers": [{"freq": 220}]}})"));
    // Ready only reports what has been made and does not start a render itself.
    EXPECT_EQ(library.Ready("long"), nullptr) << "never asked for";
    // In this mode Ready can be called straight after Request, with no WaitForAll between them,
    // and still finds the three-second clip complete.
    library.SetWaitForRenders(true);
    library.Request("long");
    const platform::ClipRef clip = library.Ready("long");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 3 * 48000);
}

}  // namespace

namespace {

// A one-shot that is cut off while it still sounds ends in a click: every effect, jingle and
// sting has died away by its end, and none starts with a jump.
TEST(Synthesizer, EverySoundThatDoesNotLoopFadesOutBeforeItsEnd) {
    for (const char* file : {"effects", "music"}) {
        const nlohmann::json recipes = audiotest::RecipeFile(file);
        for (const auto& item : recipes.items()) {
            // A recipe that names no seam counts as one that does not loop.
            const bool loops = item.value().value("seam", "none") != "none";
            if (loops || item.value().value("peak", 0.9f) == 0.0f) continue;
            const platform::ClipRef clip = platform::Synthesize(item.value(), item.key());
            const long frames = clip->frames();
            // The tail check below subtracts 480 from an unsigned size, which would wrap round for
            // a shorter clip.
            ASSERT_GT(frames, 480) << item.key();
            for (int channel = 0; channel < clip->channels; ++channel) {
                const std::vector<float> x = audiotest::Channel(*clip, channel);
                EXPECT_LT(std::fabs(x.front()), 0.05f) << item.key();
                // The last 480 frames are 10 ms, and their RMS must be under 0.01 in each channel.
                EXPECT_LT(audiotest::Rms(x, x.size() - 480), 0.01) << item.key() << " still sounds at its end";
            }
        }
    }
}

}  // namespace
