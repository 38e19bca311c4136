#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/save/SaveDump.h"
#include "platform/scene/World.h"
#include "progress/GameControl.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStores.h"
#include "support/ScratchSaves.h"
#include "ui/ColourSight.h"
#include "ui/ComfortSettings.h"

namespace {

class ComfortSettingsTest : public testing::Test {
protected:
    ComfortSettingsTest() : scope(world) { SaveStores::Open(saves.folder()); }
    ~ComfortSettingsTest() override { SaveStores::Close(); }

    nlohmann::json Saved() const { return platform::SaveDump::Dump(saves.folder(), GameControl::Password()); }

    test_support::ScratchSaves saves{"tamo-comfort-settings"};
    platform::World world;
    platform::CurrentWorldScope scope;
};

TEST_F(ComfortSettingsTest, ChangesAreSavedInBothStoresAndReadBackAtTheNextStart) {
    {
        ComfortSettings first{world};
        first.ILoadMethod();
        EXPECT_FALSE(world.Get<ColourSight>().marks);
        first.SetColourMarks(true);
        first.SetPalette(2);
        first.SetRecordGames(true);
        EXPECT_TRUE(world.Get<ColourSight>().marks);
        EXPECT_EQ(world.Get<ColourSight>().palette, 2);
    }
    const auto saved = Saved();
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["colourMarks"], true);
    EXPECT_EQ(saved["legacy"]["Comfort.es"]["seedPalette"], 2);
    EXPECT_EQ(saved["store"]["Comfort.es3"], saved["legacy"]["Comfort.es"]);

    // The next start: the drawing's setting begins afresh and comes back from the saves.
    world.Get<ColourSight>() = ColourSight{world};
    ComfortSettings again{world};
    again.ILoadMethod();
    EXPECT_EQ(again.values(), (ComfortSettings::Values{true, 2, true}));
    EXPECT_EQ(world.Get<ColourSight>().palette, 2);
    EXPECT_TRUE(world.Get<ColourSight>().marks);
}

TEST_F(ComfortSettingsTest, ASavedPaletteBeyondTheChoicesFallsBackToTheLast) {
    SaveStores::LegacySave(SaveKeys::Tag("Comfort.es", "seedPalette"), std::int32_t{40});
    ComfortSettings settings{world};
    settings.ILoadMethod();
    EXPECT_EQ(settings.values().palette, static_cast<int>(ColourSight::Palettes().size()) - 1);
    EXPECT_FALSE(settings.values().colourMarks);
}

}  // namespace
