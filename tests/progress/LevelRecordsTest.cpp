// Reading the authored level records, including a file still being written.
#include "ProgressTestSupport.h"

#include "platform/resources/Resources.h"

namespace progress_test {
namespace {

using nlohmann::json;

TEST(LevelRecordsTest, GroupsRecordsByWorldInLevelOrder) {
    const json records = json::parse(RecordsJson({3, 0, 2}));
    // The flat list is 0_0, 0_1, 0_2, 2_0, 2_1; shuffled it reads 0_2, 2_1, 0_0, 2_0, 0_1.
    // Grouping alone would leave level 1 at index 2 of world 0, so finding levelID 2 there proves
    // the sorting.
    json shuffled = json::array({records[2], records[4], records[0], records[3], records[1]});
    const LevelRecords parsed = LevelRecords::Parse(json({{"levels", shuffled}}).dump());
    EXPECT_TRUE(parsed.Problems().empty());
    EXPECT_EQ(parsed.Count(), 5);
    ASSERT_EQ(parsed.World(0).size(), 3u);
    EXPECT_EQ(parsed.World(0)[2]["levelID"], 2);
    EXPECT_TRUE(parsed.World(1).empty());
    EXPECT_EQ(parsed.World(2).size(), 2u);
    // A world number outside 0 to 7 gives an empty list instead of a read past the eight worlds.
    EXPECT_TRUE(parsed.World(8).empty());
    EXPECT_TRUE(parsed.World(-1).empty());
}

TEST(LevelRecordsTest, FaultyRecordsAreReportedAndLeftOut) {
    struct Case {
        const char* name;
        json record;
        const char* problem;
    };
    const json good = json::parse(RecordsJson({1}))[0];
    // Copies the good record and changes one key. The copy keeps world 0, level 0 unless that is
    // the key changed, so the case without rounds also repeats the good record and must still give
    // a single problem.
    auto with = [&](const char* key, json value) {
        json r = good;
        r[key] = std::move(value);
        return r;
    };
    const std::vector<Case> cases = {
        {"no rounds", with("rounds", json::array()), "rounds"},
        {"world out of range", with("worldID", 8), "outside the eight worlds"},
        {"level out of range", with("levelID", 9), "outside the eight worlds"},
        {"not an object", json(3), "not a JSON object"},
        {"twice", good, "given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The good record comes first, so the faulty one has the zero-based index 1 that the
        // message names, and Count stays 1 because a fault drops only its own record.
        const LevelRecords parsed = LevelRecords::Parse(json::array({good, c.record}).dump());
        EXPECT_EQ(parsed.Count(), 1);
        ASSERT_EQ(parsed.Problems().size(), 1u);
        EXPECT_NE(parsed.Problems()[0].find(c.problem), std::string::npos) << parsed.Problems()[0];
        EXPECT_NE(parsed.Problems()[0].find("record 1"), std::string::npos);
    }
}

TEST(LevelRecordsTest, AFileThatIsNotAListGivesNoRecords) {
    // Nothing, a cut-off object, a levels entry that is no list and a bare string each end in one
    // problem and no exception.
    for (const char* text : {"", "{", "{\"levels\":3}", "\"levels\""}) {
        const LevelRecords parsed = LevelRecords::Parse(text);
        EXPECT_EQ(parsed.Count(), 0) << text;
        EXPECT_EQ(parsed.Problems().size(), 1u) << text;
    }
}

TEST(LevelRecordsTest, AMissingLevelInAWorldIsReported) {
    json records = json::parse(RecordsJson({4}));
    // Takes out 0_1 and leaves 0, 2 and 3: the gap is reported, but the levels behind it are kept.
    records.erase(1);
    const LevelRecords parsed = LevelRecords::Parse(records.dump());
    EXPECT_EQ(parsed.World(0).size(), 3u);
    ASSERT_EQ(parsed.Problems().size(), 1u);
    EXPECT_NE(parsed.Problems()[0].find("world 0 has no level 1"), std::string::npos);
}

class LevelWorldsTest : public ProgressTest {};

TEST_F(LevelWorldsTest, BuildsTaggedLevelsWithTheirRecords) {
    Start({2, 1});
    EXPECT_EQ(Keeper(0).LevelCount(), 2);
    EXPECT_EQ(Keeper(1).LevelCount(), 1);
    EXPECT_EQ(Keeper(7).LevelCount(), 0);
    LevelStat& level = Level(1, 0);
    EXPECT_EQ(level.gameObject()->tag(), "Level");
    EXPECT_EQ(level.gameObject()->name(), "Level_1_0");
    // actualLvlID runs on across worlds from 1: 0_0 is 1, 0_1 is 2, so 1_0 is 3.
    EXPECT_EQ(level.actualLvlID, 3);
    ASSERT_EQ(level.rounds.size(), 1u);
    EXPECT_EQ(level.rounds[0].swipeCount, 20);
    EXPECT_EQ(LevelStatManagerBase::ForWorld(1), &Keeper(1));
    EXPECT_EQ(Keeper(1).gameObject()->GetComponent<LevelStatManager>(), &Keeper(1));
    EXPECT_EQ(LevelStatManagerBase::Worlds().size(), 8u);
}

TEST_F(LevelWorldsTest, ChildrenThatAreNotLevelsAreLeftOut) {
    Start({2});
    world_->Create("Decoration", Keeper(0).gameObject());
    platform::LogCapture log;
    // Start has already collected the two levels, so a second pass must build the list anew;
    // appending would give 4.
    Keeper(0).CollectLevels();
    EXPECT_EQ(Keeper(0).LevelCount(), 2);
    EXPECT_TRUE(log.Contains("\"Decoration\" is not a level record"));
}

TEST(LevelWorldsArgumentTest, ParsesWorldAndLevel) {
    EXPECT_EQ(LevelWorlds::ParseLevelArgument("0_2"), std::make_pair(0, 2));
    EXPECT_EQ(LevelWorlds::ParseLevelArgument("7_7"), std::make_pair(7, 7));
    // The whole text must be two plain numbers: a lenient reader such as strtol would take the
    // sign in 0_+2 and the space in 1_ 2.
    for (const char* bad : {"", "0", "0_", "_2", "a_b", "0_2_3", "-1_2", "0_+2", "1_ 2", "9999_0"}) {
        EXPECT_FALSE(LevelWorlds::ParseLevelArgument(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace progress_test

namespace progress_test {
namespace {

TEST(LevelRecordsDataTest, TheShippedRecordsReadWithoutFaults) {
    platform::Resources::SetRoot(TAMO_DATA_DIR);
    platform::LogCapture log;
    const LevelRecords records = LevelRecords::Load();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(records.Problems().empty()) << records.Problems().front();
    EXPECT_GE(records.World(0).size(), 1u);
    for (int w = 0; w < LevelRecords::kWorldCount; ++w) {
        for (std::size_t l = 0; l < records.World(w).size(); ++l) {
            EXPECT_EQ(records.World(w)[l]["worldID"], w);
            EXPECT_EQ(records.World(w)[l]["levelID"], static_cast<int>(l));
        }
    }
}

}  // namespace
}  // namespace progress_test
