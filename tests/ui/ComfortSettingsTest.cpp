/*
 * Checks that the comfort choices take effect in the running world at once, are written to both
 * save stores, and come back at the next start, even from saves with absent or out-of-range
 * values. Each test works on a scratch save folder and its own world. A ComfortSettings built on
 * that world must run ILoadMethod first, which reads the saves and hands the values on to the
 * drawing, sound, hint, text and motion settings held by the world. Tests about older or odd saves
 * write single keys through SaveStores::LegacySave before that call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/SoundSettings.h"
#include "board/HintPace.h"
#include "effects/MotionComfort.h"
#include "platform/save/SaveDump.h"
#include "platform/scene/World.h"
#include "platform/ui/TextScale.h"
#include "progress/GameControl.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStores.h"
#include "round/AnimationPace.h"
#include "support/ScratchSaves.h"
#include "ui/ColourSight.h"
#include "ui/ComfortSettings.h"

namespace {

// The members are built before the constructor body runs, so the folder exists when the stores
// open on it. The destructor body closes the stores while the folder is still there; members go
// only afterwards, in reverse order.
class ComfortSettingsTest : public testing::Test {
protected:
    ComfortSettingsTest() : scope(world) { SaveStores::Open(saves.folder()); }
    ~ComfortSettingsTest() override { SaveStores::Close(); }

    // Dumps the save folder instead of asking a settings object, so the checks see what was really
    // stored. The result has one object per store, "legacy" and "store", each holding its files by
    // name.
    nlohmann::json Saved() const { return platform::SaveDump::Dump(saves.folder(), GameControl::Password()); }

    test_support::ScratchSaves saves{"tamo-comfort-settings"};
    platform::World world;
    platform::CurrentWorldScope scope;
};

TEST_F(ComfortSettingsTest, ChangesAreSavedInBothStoresAndReadBackAtTheNextStart) {
    {
        // This first settings object ends with the block, so nothing it holds in memory can help
        // the reading back further down.
        ComfortSettings first{world};
        first.ILoadMethod();
        EXPECT_FALSE(world.Get<ColourSight>().marks);
        first.SetColourMarks(true);
        first.SetPalette(2);
        first.SetRecordGames(true);
        // Volumes are kept as whole percents: 0.404 becomes 40 in the save and comes back as 0.4,
        // not 0.404.
        first.SetVolume(platform::SoundKind::Music, 0.404f);
        // Silence is a choice like any other. Saved as 0, it must come back as 0 and not be taken
        // for a missing value, which would give 100.
        first.SetVolume(platform::SoundKind::Ambience, 0.0f);
        first.SetHintDelay(HintPace::Delay::Long);
        first.SetLargeText(true);
        first.SetAnimationSpeed(AnimationPace::Speed::Fast);
        first.SetReduceMotion(true);
        EXPECT_TRUE(world.Get<MotionComfort>().reduceMotion);
        EXPECT_TRUE(world.Get<ColourSight>().marks);
        EXPECT_FLOAT_EQ(world.Get<platform::ui::TextScale>().factor, ComfortSettings::kLargeTextScale);
        EXPECT_EQ(world.Get<AnimationPace>().speed, AnimationPace::Speed::Fast);
        EXPECT_EQ(world.Get<ColourSight>().palette, 2);
    }
    const auto saved = Saved();
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["colourMarks"], true);
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["seedPalette"], 2);
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["musicVolume"], 40);
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["hintDelay"], static_cast<int>(HintPace::Delay::Long));
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["largeText"], true);
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["animationSpeed"], static_cast<int>(AnimationPace::Speed::Fast));
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["reduceMotion"], true);
    // The two stores name the file differently but must hold exactly the same keys and values.
    EXPECT_EQ(saved["store"]["Comfort.es3"], saved["legacy"]["Comfort.es"]);

    // The next start: the drawing's, the sound's and the board's settings begin afresh and come
    // back from the saves.
    world.Get<ColourSight>() = ColourSight{world};
    // The world outlives the first settings object, so its values are put back by hand. Without
    // this, the checks after the second load would pass on leftovers even if ILoadMethod handed
    // nothing on.
    for (auto kind : {platform::SoundKind::Music, platform::SoundKind::Ambience})
        world.Get<audio::SoundSettings>().SetVolume(kind, 1);
    world.Get<HintPace>().delay = HintPace::Delay::Normal;
    world.Get<platform::ui::TextScale>().factor = 1;
    world.Get<AnimationPace>().speed = AnimationPace::Speed::Normal;
    world.Get<MotionComfort>().reduceMotion = false;
    ComfortSettings again{world};
    again.ILoadMethod();
    // The three volumes read effects 100, music 40 and ambience 0. Effects was never changed, so
    // it shows the default.
    EXPECT_EQ(again.values(), (ComfortSettings::Values{true, 2, true, 100, 40, 0, HintPace::Delay::Long, true,
                                                       AnimationPace::Speed::Fast, true}));
    EXPECT_TRUE(world.Get<MotionComfort>().reduceMotion);
    EXPECT_FLOAT_EQ(world.Get<platform::ui::TextScale>().factor, ComfortSettings::kLargeTextScale);
    EXPECT_EQ(world.Get<AnimationPace>().speed, AnimationPace::Speed::Fast);
    EXPECT_EQ(world.Get<ColourSight>().palette, 2);
    EXPECT_TRUE(world.Get<ColourSight>().marks);
    const auto& sound = world.Get<audio::SoundSettings>();
    EXPECT_FLOAT_EQ(sound.volume(platform::SoundKind::Effects), 1.0f);
    EXPECT_FLOAT_EQ(sound.volume(platform::SoundKind::Music), 0.4f);
    EXPECT_FLOAT_EQ(sound.volume(platform::SoundKind::Ambience), 0.0f);
    EXPECT_EQ(world.Get<HintPace>().delay, HintPace::Delay::Long);
}

TEST_F(ComfortSettingsTest, ASaveFromBeforeTextSizeAndAnimationSpeedReadsThemAsNormalAndAddsThem) {
    SaveStores::LegacySave(SaveKeys::Tag("Comfort.es", "colourMarks"), true);
    SaveStores::LegacySave(SaveKeys::Tag("Comfort.es", "hintDelay"), std::int32_t{2});
    // Both start away from normal, so they can only end there if loading sets them for a missing
    // key too, instead of leaving the world as it was.
    world.Get<platform::ui::TextScale>().factor = 3;
    world.Get<AnimationPace>().speed = AnimationPace::Speed::Fast;
    ComfortSettings settings{world};
    settings.ILoadMethod();
    EXPECT_TRUE(settings.values().colourMarks);
    EXPECT_FALSE(settings.values().largeText);
    EXPECT_EQ(settings.values().animationSpeed, AnimationPace::Speed::Normal);
    EXPECT_FALSE(settings.values().reduceMotion);
    EXPECT_FLOAT_EQ(world.Get<platform::ui::TextScale>().factor, 1.0f);
    EXPECT_EQ(world.Get<AnimationPace>().speed, AnimationPace::Speed::Normal);
    const auto saved = Saved();
    // Nothing was changed through a setter here, so loading itself must have added the missing
    // keys with their defaults.
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["largeText"], false);
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["animationSpeed"], 0);
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["reduceMotion"], false);
}

TEST_F(ComfortSettingsTest, TheBinauralTonesKeepTheirOwnLevelOutsideTheComfortVolumes) {
    ComfortSettings settings{world};
    settings.ILoadMethod();
    // The tones are a sound kind that the comfort volumes do not cover: the call changes neither
    // the value read back nor the sound settings, and no key is saved for it.
    settings.SetVolume(platform::SoundKind::Tones, 0.2f);
    EXPECT_FLOAT_EQ(settings.Volume(platform::SoundKind::Tones), 1.0f);
    EXPECT_FLOAT_EQ(world.Get<audio::SoundSettings>().volume(platform::SoundKind::Tones), 1.0f);
    EXPECT_FALSE(Saved()["legacy"]["Comfort.es"].contains("tonesVolume"));
}

TEST_F(ComfortSettingsTest, ASavedPaletteBeyondTheChoicesFallsBackToTheLast) {
    SaveStores::LegacySave(SaveKeys::Tag("Comfort.es", "seedPalette"), std::int32_t{40});
    ComfortSettings settings{world};
    settings.ILoadMethod();
    // An index of 40 is past the end of the palettes, so it is drawn back to the last valid one,
    // the size less one, which keeps later look-ups in the list within bounds.
    EXPECT_EQ(settings.values().palette, static_cast<int>(ColourSight::Palettes().size()) - 1);
    EXPECT_FALSE(settings.values().colourMarks);
}

TEST_F(ComfortSettingsTest, SavedNumbersOutOfRangeComeBackToTheNearestChoice) {
    // Each number lies outside its range on a known side: 250 comes down to 100, -3 comes up to 0,
    // and the 9 and the 5 end at the highest hint delay and animation speed.
    SaveStores::LegacySave(SaveKeys::Tag("Comfort.es", "effectsVolume"), std::int32_t{250});
    SaveStores::LegacySave(SaveKeys::Tag("Comfort.es", "musicVolume"), std::int32_t{-3});
    SaveStores::LegacySave(SaveKeys::Tag("Comfort.es", "hintDelay"), std::int32_t{9});
    SaveStores::LegacySave(SaveKeys::Tag("Comfort.es", "animationSpeed"), std::int32_t{5});
    ComfortSettings settings{world};
    settings.ILoadMethod();
    EXPECT_EQ(settings.values().effectsVolume, 100);
    EXPECT_EQ(settings.values().musicVolume, 0);
    EXPECT_EQ(settings.values().ambienceVolume, 100) << "a missing key keeps its default";
    EXPECT_EQ(settings.values().hintDelay, HintPace::Delay::Long);
    EXPECT_EQ(settings.values().animationSpeed, AnimationPace::Speed::Fast);
}

}  // namespace
