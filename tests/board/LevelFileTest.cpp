// Level files, segment files and level records: formats, cell order, counts, and every way a
// file can be unusable.
#include <gtest/gtest.h>

#include "BoardTestWorld.h"
#include "platform/core/Log.h"

using boardtest::BoardTestWorld;
using boardtest::ReadFixture;

// Rows are numbered from the bottom while the file lists the top row first, so on this board of
// two rows the first file entry lands at (1, 0) and the last at (0, 2).
TEST(LevelFile, CellOrderStartsWithTheTopRowAndCountsGlassByColour) {
    BoardTestWorld w;
    ASSERT_TRUE(w.Load(ReadFixture("Level_2x3.json"), ReadFixture("Segments_2x3.json")));
    GridLevel& level = *w.board.level;
    ASSERT_TRUE(level.LoadLevelGrid(*w.level));
    EXPECT_EQ(level.array2Da(1, 0), XManager::Block);     // top left
    EXPECT_EQ(level.array2Da(0, 2), XManager::Glass_01);  // bottom right
    EXPECT_EQ(level.array2Da(1, 1), XManager::Normal);

    Grid2D<int> seeds;
    level.LoadSeedGrid(seeds);
    EXPECT_EQ(seeds(1, 1), 0);  // file value 1 -> colour 0
    EXPECT_EQ(seeds(0, 0), 1);
    EXPECT_EQ(seeds(0, 2), 2);
    EXPECT_EQ(seeds(1, 0), -1);  // 0 places no seed

    const auto& round = w.level->rounds[0];
    // The single glass cell is the one at (0, 2). Its state is Glass_01 but its seed has colour 2,
    // so the count per colour and GetIsInIce go by the seed's colour and not by the number in the
    // state.
    EXPECT_EQ(round.numberOfGlass, 1);
    EXPECT_TRUE(round.hasGlass);
    EXPECT_EQ(round.numberOfGlassPerColours[2], 1);
    EXPECT_TRUE(round.GetIsInIce(2));
    EXPECT_FALSE(round.GetIsInIce(0));
    EXPECT_FALSE(round.hasBubbles);

    // The segment grid is indexed column first, unlike array2Da and the seed grid: (2, 0) is
    // column 2 of the bottom row, as a board of two rows has no row 2.
    level.LoadSegments();
    EXPECT_EQ(level._LevelSegmentVal(1, 1), 1);
    EXPECT_EQ(level._LevelSegmentVal(2, 0), 2);
    EXPECT_EQ(level._LevelSegmentVal(0, 0), 0);
}

// Comparing the whole vector shows that exactly ten hand colours arrive, none from beyond the
// tenth entry. The targets go into an array of fixed size ten, so checking the first and last slot
// is enough to show the range that was filled.
TEST(LevelFile, OnlyTheFirstTenTargetsAndHandColoursAreRead) {
    BoardTestWorld w;
    ASSERT_TRUE(w.Load(ReadFixture("Level_2x3.json"), ReadFixture("Segments_2x3.json")));
    std::vector<int> colours;
    w.board.level->LoadStartingSeeds(colours);
    EXPECT_EQ(colours, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
    std::array<int, 10> shapes{};
    w.board.level->LoadStartingShapes(shapes);
    EXPECT_EQ(shapes[0], 5);
    EXPECT_EQ(shapes[9], 1);
}

// The picture has three bubbles, two in the top row and one at the bottom right. Its only glass is
// "2b", a blue seed of colour 1, which is why index 1 of the glass counts is expected to be 1.
TEST(LevelFile, BubblesAreCountedForTheFirstRound) {
    BoardTestWorld w;
    ASSERT_TRUE(w.LoadPicture({"o . o", "r 2b o"}));
    ASSERT_TRUE(w.board.level->LoadLevelGrid(*w.level));
    EXPECT_EQ(w.level->rounds[0].numberOfBubblesToPop, 3);
    EXPECT_TRUE(w.level->rounds[0].hasBubbles);
    EXPECT_EQ(w.level->rounds[0].numberOfGlassPerColours[1], 1);
}

TEST(LevelFile, ResourcePathsNameTheWorldAndLevel) {
    EXPECT_EQ(GridLevel::LevelPath(0, 3), "GridLevels/World0/Level_0_3");
    EXPECT_EQ(GridLevel::SegmentPath(7, 12), "Segments/World7/Level_7_12");
}

// The picture has six rows, so "2r" on its second line is row 4 and "B" is row 1. Glass counts as
// impassable here and hides the block below it, giving 4. A column with nothing in the way gives
// -1.
TEST(LevelFile, ColumnSearchesFindTheHighestImpassableCell) {
    BoardTestWorld w;
    w.Play({". .", "2r .", ". .", ". .", "B .", ". ."});
    GridLevel& level = *w.board.level;
    EXPECT_EQ(level.FindHighestBlockInCol(0), 4);
    EXPECT_TRUE(level.CheckHasBlockInCol(0));
    EXPECT_EQ(level.FindHighestBlockInCol(1), -1);
    EXPECT_FALSE(level.CheckHasBlockInCol(1));
    EXPECT_EQ(level.FindCell(-1, 0), nullptr);
    // A column past the edge must give null and not run on into the next row: with two columns, 0
    // * 2 + 2 would be the number of cell (1, 0).
    EXPECT_EQ(level.FindCell(0, 2), nullptr);
    EXPECT_EQ(level.FindCell(6, 0), nullptr);
}

struct BrokenLevel {
    // Used as the suffix of the generated test's name, so it must be unique in the list and made
    // of ASCII letters and digits only.
    const char* name;
    std::string text;
    const char* fault;  // part of the logged message
};

class MalformedLevel : public ::testing::TestWithParam<BrokenLevel> {};

// The segment text is valid for the four cells of the 2x2 cases, so a refusal has to come from the
// level text. The log capture is created before Load because the message is written during that
// call.
TEST_P(MalformedLevel, IsRefusedWithAMessageAndNoBoard) {
    BoardTestWorld w;
    platform::LogCapture log;
    EXPECT_FALSE(w.Load(GetParam().text, boardtest::SegmentsFor(4)));
    EXPECT_TRUE(log.Contains("test level")) << w.xman().LoadError();
    EXPECT_TRUE(log.Contains(GetParam().fault)) << w.xman().LoadError();
    // Set-up makes its cells over many frames, so an empty list right after Load would prove
    // little. After 120 frames a set-up that had started by mistake would have left cells and
    // pooled seeds behind.
    w.Step(120);
    EXPECT_TRUE(w.xman().gridCell.empty());
    EXPECT_TRUE(w.xman().XFromCannon.empty());
    EXPECT_FALSE(w.xman().IsSettingUp());
}

namespace {
// Each argument is pasted in as raw JSON text and not as a number, which lets a case pass 2.5 as a
// size or a string among the states. The default targets and hand colours are valid lists of ten,
// so a case need spell out only the part it breaks.
std::string Level(const std::string& rows, const std::string& cols, const std::string& states, const std::string& seeds,
                  const std::string& shapes = "[5,5,5,5,5,5,5,5,5,5]",
                  const std::string& colours = "[0,1,2,3,0,1,2,3,0,1]") {
    // The four lists of a round are told apart by key suffix alone: 0 holds cell states, 1 seeds,
    // 2 target shapes and 3 hand colours. The fault texts of the cases below name these keys.
    return "{\"RowCount\":" + rows + ",\"ColCount\":" + cols + ",\"GridStateLevels\":[{\"RoundGridVals_0\":" + states +
           ",\"RoundGridVals_1\":" + seeds + ",\"RoundGridVals_2\":" + shapes + ",\"RoundGridVals_3\":" + colours +
           "}]}";
}
}  // namespace

// Each case made with Level() keeps the rest of the file consistent, so that the expected fault is
// the one reported. SizeZero, for example, passes empty lists that agree with zero rows, and
// UnknownColour keeps ten entries but uses 4, just past the colours 0 to 3. The closing lambda
// turns the case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedLevel,
    ::testing::Values(
        BrokenLevel{"NotJson", "{\"RowCount\": 2,", "not valid JSON"},
        BrokenLevel{"NotAnObject", "[1,2,3]", "not a JSON object"},
        BrokenLevel{"MissingRowCount", "{\"ColCount\":2}", "missing key \"RowCount\""},
        BrokenLevel{"MissingStates", "{\"RowCount\":2,\"ColCount\":2,\"GridStateLevels\":[{}]}",
                    "missing key \"RoundGridVals_0\""},
        BrokenLevel{"SizeNotInteger", Level("2.5", "2", "[0,0,0,0]", "[0,0,0,0]"), "\"RowCount\" is not an integer"},
        BrokenLevel{"SizeZero", Level("0", "2", "[]", "[]"), "\"RowCount\" is 0"},
        BrokenLevel{"StateNotInteger", Level("2", "2", "[0,\"a\",0,0]", "[0,0,0,0]"),
                    "\"RoundGridVals_0\" entry 1 is not an integer"},
        BrokenLevel{"ShortStates", Level("2", "2", "[0,0,0]", "[0,0,0,0]"), "\"RoundGridVals_0\" has 3 entries"},
        BrokenLevel{"ShortSeeds", Level("2", "2", "[0,0,0,0]", "[0,0]"), "\"RoundGridVals_1\" has 2 entries"},
        BrokenLevel{"ShortTargets", Level("2", "2", "[0,0,0,0]", "[0,0,0,0]", "[5,5,5]"),
                    "\"RoundGridVals_2\" has 3 entries"},
        BrokenLevel{"ShortHand", Level("2", "2", "[0,0,0,0]", "[0,0,0,0]", "[5,5,5,5,5,5,5,5,5,5]", "[0]"),
                    "\"RoundGridVals_3\" has 1 entries"},
        BrokenLevel{"UnknownState", Level("2", "2", "[0,12,0,0]", "[0,0,0,0]"), "not a cell state"},
        BrokenLevel{"UnknownShape", Level("2", "2", "[0,0,0,0]", "[0,0,0,0]", "[5,5,9,5,5,5,5,5,5,5]"),
                    "not a shape number"},
        BrokenLevel{"UnknownColour",
                    Level("2", "2", "[0,0,0,0]", "[0,0,0,0]", "[5,5,5,5,5,5,5,5,5,5]", "[0,1,2,3,4,0,0,0,0,0]"),
                    "not a colour number"},
        BrokenLevel{"GlassWithoutSeed", boardtest::ReadFixture("Level_glass_without_seed.json"), "has no seed colour"}),
    [](const ::testing::TestParamInfo<BrokenLevel>& param) { return param.param.name; });

// The level itself is good, with 2 * 3 = 6 cells, but only three segment values are given. Load
// must report failure for the pair, and no cell may have been made.
TEST(LevelFile, MissingOrShortSegmentFileStopsTheSetUp) {
    BoardTestWorld w;
    platform::LogCapture log;
    EXPECT_FALSE(w.Load(ReadFixture("Level_2x3.json"), "{\"Round1Segments\":[0,0,0]}"));
    EXPECT_TRUE(log.Contains("\"Round1Segments\" has 3 entries, needs at least 6"));
    EXPECT_TRUE(w.xman().gridCell.empty());
}

// No text is handed over here; MStart has to look the level up by its ids. World 6, level 99 has
// no resource, so the message must carry the path built from those two numbers.
TEST(LevelFile, MissingResourcesNameThePathThatWasLookedFor) {
    BoardTestWorld w;
    w.level->worldID = 6;
    w.level->levelID = 99;
    platform::LogCapture log;
    w.xman().MStart();
    EXPECT_TRUE(w.xman().LoadFailed());
    EXPECT_TRUE(log.Contains("Level file \"GridLevels/World6/Level_6_99\" not found"));
}

TEST(LevelRecord, ReadsEveryFieldOfARecord) {
    LevelStat level;
    std::string error;
    ASSERT_TRUE(LevelStat::ReadRecord(ReadFixture("record_2x3.json"), level, error)) << error;
    EXPECT_EQ(level.levelID, 5);
    EXPECT_EQ(level.ActualLvlID(), 6);
    EXPECT_EQ(level.Difficulty(), LevelStat::difficulty::hard);
    EXPECT_FALSE(level.hasColor(1));
    EXPECT_TRUE(level.hasColor(3));
    EXPECT_FALSE(level.hasColor(4));
    EXPECT_FALSE(level.hasShape("3Line"));
    EXPECT_TRUE(level.hasShape("ThreeLine"));  // names are compared as written
    // An assertion and not an expectation, because the lines below index rounds[0] and would read
    // outside an empty vector.
    ASSERT_EQ(level.rounds.size(), 1u);
    EXPECT_EQ(level.rounds[0].NumberOfSwipes(), 12);
    EXPECT_EQ(level.rounds[0].colourTarget4(), 1);
    const auto info = level.Info();
    EXPECT_EQ(info.shapesNOTToInclude, level.shapesNOTToInclude);
    EXPECT_EQ(info.Difficulty, LevelStatManager::Difficulty::hard);
}

// Both texts carry levelID 1 while the target starts with 3. Finding 3 at the end shows that a
// refused record writes nothing to the target, even when the fault comes after fields that could
// be read.
TEST(LevelRecord, RefusesARecordWithoutRoundsAndLeavesTheTargetAlone) {
    LevelStat level;
    level.levelID = 3;
    std::string error;
    EXPECT_FALSE(LevelStat::ReadRecord("{\"worldID\":0,\"levelID\":1,\"actualLvlID\":2}", level, error));
    EXPECT_NE(error.find("rounds"), std::string::npos);
    EXPECT_FALSE(
        LevelStat::ReadRecord("{\"worldID\":0,\"levelID\":1,\"actualLvlID\":2,\"difficulty\":5,"
                              "\"rounds\":[{\"swipeCount\":3}]}",
                              level, error));
    EXPECT_EQ(level.levelID, 3);
}
