/*
 * Checks that the menu's settings reach both save stores as soon as they change and are read back
 * from them later. The fixture opens the stores on a scratch folder, and a test then calls
 * ILoadMethod before it uses the setters. Results are mostly read from a dump of the saved files
 * rather than from the object that wrote them. A file in the legacy store has its counterpart in
 * the other store under the same name with a 3 added, as Sound.es and Sound.es3.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/SoundSettings.h"
#include "platform/save/SaveDump.h"
#include "platform/scene/World.h"
#include "progress/GameControl.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStores.h"
#include "support/ScratchSaves.h"
#include "ui/MenuSettings.h"
#include "ui/OrientationControl.h"

namespace {

class MenuSettingsTest : public testing::Test {
protected:
    // The stores open only in the constructor's body, after the settings object has been built, so
    // a test has to call ILoadMethod itself to load anything.
    MenuSettingsTest() : scope(world) { SaveStores::Open(saves.folder()); }
    ~MenuSettingsTest() override { SaveStores::Close(); }

    nlohmann::json Saved() const { return platform::SaveDump::Dump(saves.folder(), GameControl::Password()); }

    // The order of these members matters: the scope and the settings both take the world, so it
    // must be built before them and is destroyed after them.
    test_support::ScratchSaves saves{"tamo-menu-settings"};
    platform::World world;
    platform::CurrentWorldScope scope;
    MenuSettings settings{world};
};

TEST_F(MenuSettingsTest, AFirstStartWritesEveryDefaultIntoBothStores) {
    settings.ILoadMethod();
    const auto saved = Saved();
    const auto& sound = saved["legacy"]["Sound.es"];
    EXPECT_EQ(sound["sfxToggleOn"], true);
    EXPECT_EQ(sound["musicToggleOn"], true);
    // The volume is saved as a whole percentage, while the setter takes a fraction: full volume is
    // 1.0 there and 100 here.
    EXPECT_EQ(sound["binauralVolume"], 100);
    EXPECT_EQ(saved["store"]["Sound.es3"], sound);
    EXPECT_EQ(saved["legacy"]["Vibrate/Vibrate.es"][""], true);
    EXPECT_EQ(saved["store"]["Vibrate/Vibrate.es3"]["shouldVibrate"], true);
    EXPECT_EQ(saved["legacy"]["Language/currentLanguage.es"][""], 0);
    EXPECT_EQ(saved["store"]["Language/currentLanguage.es3"]["currentLanguage"], 0);
}

// The one key that is saved as false before loading, and what both switches must read afterwards.
struct OneKeySaved {
    const char* tag;
    bool sfx, music;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class SoundKeys : public MenuSettingsTest, public testing::WithParamInterface<OneKeySaved> {};

// A save that holds one of the two switches (off) keeps it, and the other gets its first value.
TEST_P(SoundKeys, EachFallsBackOnItsOwn) {
    // Written to the legacy store alone and before loading, so the load has to fill in the missing
    // key and copy the section to the other store.
    SaveStores::LegacySave(SaveKeys::Tag("Sound.es", GetParam().tag), false);
    settings.ILoadMethod();
    EXPECT_EQ(settings.values().sfxOn, GetParam().sfx);
    EXPECT_EQ(settings.values().musicOn, GetParam().music);
    const auto saved = Saved();
    EXPECT_EQ(saved["legacy"]["Sound.es"][GetParam().tag], false);
    EXPECT_EQ(saved["store"]["Sound.es3"], saved["legacy"]["Sound.es"]);
    // The sound side must agree too, since loading has to hand the values on and not just keep
    // them.
    EXPECT_EQ(world.Get<audio::SoundSettings>().sfxOn(), GetParam().sfx);
    EXPECT_EQ(world.Get<audio::SoundSettings>().musicOn(), GetParam().music);
}

// With only sfxToggleOn saved as off, sound stays off and music starts on; the second case is the
// reverse. The key also serves as the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Keys, SoundKeys,
                         testing::Values(OneKeySaved{"sfxToggleOn", false, true},
                                         OneKeySaved{"musicToggleOn", true, false}),
                         [](const testing::TestParamInfo<OneKeySaved>& p) { return std::string(p.param.tag); });

TEST_F(MenuSettingsTest, AChangeIsSavedAtOnceAndTheSoundSideHearsIt) {
    settings.ILoadMethod();
    auto& sound = world.Get<audio::SoundSettings>();
    std::vector<float> volumes;
    auto heard = sound.hypnoticChanged.Connect([&](float v) { volumes.push_back(v); });
    settings.SetSfx(false);
    settings.SetBinauralVolume(0.25f);
    settings.SetBinauralVolume(3);  // beyond the top: full
    settings.SetVibration(false);
    settings.SetLanguage(4);
    EXPECT_FALSE(sound.sfxOn());
    // The listener hears the limited value: 3 arrives as 1.0, and the same limit gives the 100
    // saved below.
    EXPECT_EQ(volumes, (std::vector<float>{0.25f, 1.0f}));
    const auto saved = Saved();
    EXPECT_EQ(saved["legacy"]["Sound.es"]["sfxToggleOn"], false);
    EXPECT_EQ(saved["store"]["Sound.es3"]["binauralVolume"], 100);
    EXPECT_EQ(saved["store"]["Vibrate/Vibrate.es3"]["shouldVibrate"], false);
    EXPECT_EQ(saved["legacy"]["Language/currentLanguage.es"][""], 4);

    // A second object has none of the first one's values, so it can match only by loading what was
    // saved.
    MenuSettings again{world};
    again.ILoadMethod();
    EXPECT_EQ(again.values(), settings.values());
}

TEST_F(MenuSettingsTest, DeletingTheSaveRemovesTheFilesOfBothStores) {
    settings.ILoadMethod();
    settings.IResetSave();
    const auto saved = Saved();
    for (const char* file : {"Sound.es", "Vibrate/Vibrate.es", "Language/currentLanguage.es"}) {
        EXPECT_FALSE(saved["legacy"].contains(file)) << file;
        // The added 3 turns Sound.es into Sound.es3, the name in the other store.
        EXPECT_FALSE(saved["store"].contains(std::string(file) + "3")) << file;
    }
}

}  // namespace

namespace {

// A saved number that names no language reads as English, never as some other language.
TEST_F(MenuSettingsTest, ASavedLanguageOutOfRangeIsEnglish) {
    // 6 is the first number past the last language, 99 lies far beyond it and -1 below the first.
    for (int saved : {6, 99, -1}) {
        SaveStores::LegacySave(SaveKeys::File("Language/currentLanguage.es"), std::int32_t{saved});
        settings.ILoadMethod();
        EXPECT_EQ(settings.values().language, 0) << saved;
    }
    // 5 is the highest number accepted, so a limit set one too low would show here.
    SaveStores::LegacySave(SaveKeys::File("Language/currentLanguage.es"), std::int32_t{5});
    settings.ILoadMethod();
    EXPECT_EQ(settings.values().language, 5);
}

TEST_F(MenuSettingsTest, TheUprightSettingIsSavedInBothStoresAndAPadAsksForLandscapeWhateverItSays) {
    OrientationControl orientation;
    // With nothing saved yet, starting picks upright and writes it to both stores.
    orientation.MStart();
    EXPECT_TRUE(orientation.IsPortrait());
    EXPECT_TRUE(orientation.ScreenIsPortrait());
    EXPECT_EQ(Saved()["legacy"]["Sound.es"]["isPortrait"], true);
    EXPECT_EQ(Saved()["store"]["Sound.es3"]["isPortrait"], true);

    orientation.SetGamepad(true);
    // Asking for upright while a pad is connected must not turn the screen.
    orientation.ChangeOrientation(true);
    EXPECT_FALSE(orientation.ScreenIsPortrait());
    // The pad overrides the screen but not the setting, so upright returns once it is gone.
    orientation.SetGamepad(false);
    EXPECT_TRUE(orientation.ScreenIsPortrait());

    orientation.SetPortrait(false);
    EXPECT_FALSE(orientation.ScreenIsPortrait());
    // Read back at the next start, and copied into the save store.
    SaveStores::StoreDelete(SaveKeys::StoreFile("Sound.es"));
    // Only the legacy copy is left, so this fresh object has to find false there and write it back
    // to the other store.
    OrientationControl next;
    next.MStart();
    EXPECT_FALSE(next.IsPortrait());
    EXPECT_FALSE(next.ScreenIsPortrait());
    EXPECT_EQ(Saved()["store"]["Sound.es3"]["isPortrait"], false);
}

}  // namespace
