// What the first start writes, what a later start reads back, and what happens when the files
// are damaged or gone.
#include "ProgressTestSupport.h"

namespace progress_test {
namespace {

using nlohmann::json;

class FirstRunTest : public ProgressTest {};

// Every legacy file and its ".es3" twin hold the same values under the same names.
void ExpectStoresAgree(const json& dump) {
    ASSERT_TRUE(dump.contains("legacy"));
    for (const auto& [file, values] : dump["legacy"].items()) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(dump["store"].contains(file + "3"));
        EXPECT_EQ(dump["store"][file + "3"], values);
    }
    EXPECT_EQ(dump["legacy"].size(), dump["store"].size());
}

TEST_F(FirstRunTest, WritesEveryDefaultToBothStores) {
    Start();
    StatsBase stats;  // the counters are statics; a panel is not needed to read them
    StatsBase::LoadStats();

    const json dump = Dump();
    ExpectStoresAgree(dump);
    const json& legacy = dump["legacy"];
    for (int w = 0; w < 8; ++w) {
        const std::string world = "Levels/Worlds/World" + std::to_string(w);
        EXPECT_EQ(legacy[world + "worldUnlocked.es"]["worldUnlocked"], w == 0) << w;
        EXPECT_EQ(legacy[world + "allLevelsComplete.es"]["allLevelsComplete"], false) << w;
        for (int l = 0; l < 8; ++l) {
            const json& level = legacy["Levels/" + std::to_string(w) + "_" + std::to_string(l) + ".es"];
            EXPECT_EQ(level["levelUnlocked"], w == 0 && l == 0) << w << "_" << l;
            EXPECT_EQ(level["levelAcheived"], false) << w << "_" << l;
            EXPECT_EQ(level["starValue"], json::array({-1, -1, -1})) << w << "_" << l;
        }
    }
    EXPECT_EQ(legacy["StatManager.es"], json({{"levelsPlayed", 0}, {"flowersCollected", 0}}));
    EXPECT_EQ(legacy.size(), 8u * 8u + 16u + 1u);
}

TEST_F(FirstRunTest, ASecondStartReadsTheSavedProgressBack) {
    Start({3, 0, 0, 1});
    Keeper(0).LevelStateSave(0);
    Progress(0, 0).SaveCompletedLevel({2, 0});
    Keeper(3).ActivateWorld();
    StatsBase::IncreaseLevelCount();

    Start({3, 0, 0, 1});  // the records come back as authored: locked, not achieved
    EXPECT_TRUE(Level(0, 0).levelAcheived);
    EXPECT_EQ(Level(0, 0).starValue, (std::vector<int>{2, 0, -1}));
    // Saved with the password digit "1", read with "0" (the field was false before the load).
    EXPECT_TRUE(Level(0, 1).levelUnlocked);
    EXPECT_FALSE(Level(0, 2).levelUnlocked);
    EXPECT_TRUE(Keeper(3).worldUnlocked);
    EXPECT_TRUE(Level(3, 0).levelUnlocked);
    EXPECT_FALSE(Keeper(2).worldUnlocked);
    StatsBase::LoadStats();
    EXPECT_EQ(StatsBase::levelsPlayed, 1);
    ExpectStoresAgree(Dump());
}

TEST_F(FirstRunTest, PlainValuesComeFromTheLegacyStoreAndScrambledFlagsFromTheirSealedTwin) {
    Start({6});
    // The save store is a copy: changing a plain value there alone changes nothing the game reads...
    SaveStores::StoreSave("starValue", std::vector<std::int32_t>{2, 2, 2}, "SaveGame/01/Levels/0_5.es3",
                          GameControl::GetSaveSettings());
    // ... but a scrambled flag cannot tell a wrong password from the right one, so the sealed twin,
    // which is authenticated, wins when the two disagree.
    SaveStores::StoreSave("levelUnlocked", true, "SaveGame/01/Levels/0_5.es3", GameControl::GetSaveSettings());
    Start({6});
    EXPECT_TRUE(Level(0, 5).levelUnlocked);
    EXPECT_EQ(Level(0, 5).starValue, (std::vector<int>{-1, -1, -1}));
    // ... and the load copies the legacy stars over the store's again.
    EXPECT_EQ(Dump()["store"]["Levels/0_5.es3"]["starValue"], json::array({-1, -1, -1}));
}

struct Damage {
    const char* name;
    const char* file;  // below SaveGame/01/
    std::string bytes;
};

// How the case reads in test listings: the harm and the file it is done to.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name << " (" << damage.file << ")"; }

class DamagedFileTest : public FirstRunTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, FallsBackToDefaultsAndKeepsTheDamagedFile) {
    Start({3});
    WinLeading(0, 3);
    Keeper(0).LevelStateSave(2);
    StatsBase::IncreaseLevelCount();
    WriteBytes(File(GetParam().file), GetParam().bytes);

    platform::LogCapture log;
    Start({3});
    StatsBase::LoadStats();
    EXPECT_TRUE(log.Contains(File(GetParam().file).filename().string())) << "the damaged file is named";
    EXPECT_TRUE(fs::exists(File(std::string(GetParam().file) + ".corrupt")));

    const std::string file = GetParam().file;
    if (file == "Levels/0_1.es") {
        EXPECT_FALSE(Level(0, 1).levelAcheived);
        EXPECT_FALSE(Level(0, 1).levelUnlocked);
        EXPECT_EQ(Level(0, 1).starValue, (std::vector<int>{-1, -1, -1}));
        EXPECT_TRUE(Level(0, 2).levelAcheived) << "the other levels keep their progress";
    } else if (file == "StatManager.es") {
        EXPECT_EQ(StatsBase::levelsPlayed, 0);
        EXPECT_TRUE(Level(0, 1).levelAcheived);
    } else {
        EXPECT_TRUE(Level(0, 1).levelAcheived);
    }
    // The defaults were written again, so the next start reads a sound file.
    const json dump = Dump();
    const std::string name = file.ends_with(".es3") ? file.substr(0, file.size() - 1) : file;
    EXPECT_TRUE(dump["legacy"].contains(name));
    EXPECT_TRUE(dump["store"].contains(name + "3"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(Damage{"LegacyLevelGarbage", "Levels/0_1.es", "\x01\x02not json"},
                                           Damage{"LegacyLevelTruncated", "Levels/0_1.es", "{\"format\":"},
                                           Damage{"LegacyStatistics", "StatManager.es", "[]"},
                                           Damage{"SealedLevelTwin", "Levels/0_1.es3", std::string(64, 'x')},
                                           Damage{"SealedWorldTwin", "Levels/Worlds/World0worldUnlocked.es3", "{}"}),
                         [](const ::testing::TestParamInfo<Damage>& damage) { return std::string(damage.param.name); });

TEST_F(FirstRunTest, DeletedFilesGiveTheFirstRunValuesAgain) {
    Start({8, 1});
    WinLeading(0, 8);
    Keeper(0).LevelStateSave(7);
    Keeper(1).ActivateWorld();
    fs::remove_all(dir_ / "SaveGame");

    Start({8, 1});
    EXPECT_FALSE(Level(0, 0).levelAcheived);
    EXPECT_TRUE(Level(0, 0).levelUnlocked);
    EXPECT_FALSE(Keeper(1).worldUnlocked);
    EXPECT_FALSE(Keeper(0).AllLevelsComplete());
}

}  // namespace
}  // namespace progress_test
