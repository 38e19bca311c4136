/*
 * Checks how the program finds its data: a list of candidate folders is built from an environment
 * value, the program's own path and an optional source folder, and the first one that really holds
 * the data is taken. Each test works on real folders in a scratch tree, which is emptied before it
 * and removed after it. The tests pin the order of the places, what counts as data, and the
 * message for when no place has any.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DataFolder.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

// A scratch tree with a program in bin/ and data folders (levels.json and anim/) wherever a case puts them.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { fs::remove_all(root_); }
    // An empty tree again, for the next case of a table.
    void Fresh() {
        // The test's name is part of the folder's name, so tests that run at the same time do not
        // empty each other's trees.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        root_ = fs::path(testing::TempDir()) / ("tamo-data-folder-" + name);
        // A run that was cut short may have left its tree behind.
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void HoldsData(const fs::path& folder) const {
        test_support::WriteBytes(root_ / folder / "levels.json", "{}");
        fs::create_directories(root_ / folder / "anim");
    }
    // A program in its build folder: the source tree's data is the last place.
    std::vector<fs::path> Places(const char* environment) const {
        // The program file itself is never created; its path alone gives bin/data beside it and
        // share/tamo one level up.
        return tamo::DataFolderPlaces(environment, root_ / "bin" / "tamo", root_ / "source" / "data");
    }
    fs::path root_;
};

}  // namespace

TEST_F(DataFolderTest, TheFirstPlaceThatHoldsTheDataWins) {
    struct Case {
        const char* holding[3];  // folders under the scratch root that hold data
        const char* wins;
    };
    // Each row drops the winner of the row above, so together they fix the whole order.
    const Case cases[] = {
        {{"env", "bin/data", "share/tamo"}, "env"},
        {{"bin/data", "share/tamo", "source/data"}, "bin/data"},
        {{"share/tamo", "source/data", nullptr}, "share/tamo"},
        {{"source/data", nullptr, nullptr}, "source/data"},
    };
    for (const Case& c : cases) {
        Fresh();
        for (const char* folder : c.holding) {
            if (folder != nullptr) HoldsData(folder);
        }
        // The environment's folder is named in every case but holds data only in the first. In the
        // others the search has to go on past it.
        const auto found = tamo::FirstDataFolder(Places((root_ / "env").c_str()));
        ASSERT_TRUE(found) << c.wins;
        EXPECT_EQ(*found, root_ / c.wins);
    }
}

TEST_F(DataFolderTest, AnUnsetOrEmptyEnvironmentVariableAddsNoPlace) {
    const std::vector<fs::path> places = {root_ / "bin" / "data", root_ / "share" / "tamo", root_ / "source" / "data"};
    EXPECT_EQ(Places(nullptr), places);
    EXPECT_EQ(Places(""), places);
}

TEST_F(DataFolderTest, AProgramOutsideItsBuildFolderNeverLooksInTheSourceTree) {
    const auto places = tamo::DataFolderPlaces(nullptr, root_ / "bin" / "tamo", std::nullopt);
    EXPECT_EQ(places, (std::vector<fs::path>{root_ / "bin" / "data", root_ / "share" / "tamo"}));
}

TEST_F(DataFolderTest, AFolderWithoutLevelsIsNotTheData) {
    // The folder exists and is not empty, but it has no levels.json, so the search must pass it
    // by.
    fs::create_directories(root_ / "share" / "tamo" / "GridLevels");
    EXPECT_FALSE(tamo::FirstDataFolder(Places(nullptr)));
}

TEST_F(DataFolderTest, WithNoDataTheMessageNamesEveryPlaceAndTheWayOut) {
    const auto places = Places((root_ / "env").c_str());
    const std::string message = tamo::NoDataFolderMessage(places);
    // The line break and two spaces are part of the search, so every place must stand on a line of
    // its own.
    for (const fs::path& place : places) EXPECT_NE(message.find("\n  " + place.string()), std::string::npos) << message;
    EXPECT_NE(message.find("--data-dir"), std::string::npos);
    EXPECT_NE(message.find("TAMO_DATA_DIR"), std::string::npos);
}
