/*
 * Puts one fault at a time into a sound set of level data and asks whether the checker reports it
 * on the right file, in the right words and with nothing unexplained beside it. A table of cases
 * drives this: each gets its own copy of the base set, loses some files, receives broken ones and
 * is checked as a whole. The base set has to be free of problems itself, or the counts in the
 * table would mean nothing. Further tests cover the printed report with its exit code, and the
 * estimate of how many cells a level's moves can trace.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/levels/LevelCheck.h"
#include "app/levels/LevelRules.h"

namespace fs = std::filesystem;
using tamo::LevelProblem;

namespace {

const fs::path kFixtures = fs::path(TAMO_TEST_FIXTURES) / "levels";
// These three paths are relative to the data folder and spelt as the checker reports them, since
// they serve both to place files and to compare with a problem's file. They must stay above the
// table, which copies them while it is being built at program start.
const std::string kLevel = "GridLevels/World0/Level_0_0.json";
const std::string kSegments = "Segments/World0/Level_0_0.json";
const std::string kRecords = "levels.json";

// A copy of the sound base data set in a fresh folder, to break one thing in.
fs::path CopyOfBase(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / ("levels_check_" + name);
    // A run that was cut short may have left the folder behind, and the copy below fails on files
    // that already exist.
    fs::remove_all(dir);
    fs::copy(kFixtures / "base", dir, fs::copy_options::recursive);
    return dir;
}

// Puts a fixture at a path in the data folder. The fixture name is taken from the "broken" folder,
// so one that starts with "../base/" climbs out of it and places a sound file instead, as the
// cases about missing records and wrong names do.
void Place(const fs::path& dataDir, const std::string& brokenFixture, const std::string& as) {
    // Some cases use a folder the base may lack, such as World1, and copy_file makes none.
    fs::create_directories((dataDir / as).parent_path());
    // Most cases replace a file of the base, which copy_file refuses without the overwrite option.
    fs::copy_file(kFixtures / "broken" / brokenFixture, dataDir / as, fs::copy_options::overwrite_existing);
}

// No problems give an empty text, so a comparison with "" also prints every problem when it fails.
std::string Lines(const std::vector<LevelProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += p.file + ": " + p.fault + "\n";
    return text;
}

// One way to break the data and the problem it must lead to. The wanted words have to be found on
// the wanted file, and the total has to fit as well.
struct BrokenCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> place;  // broken fixture -> where in the data folder
    std::vector<std::string> remove;                         // files of the base taken away
    std::string file;                                        // the file the problem is reported on
    std::string fault;                                       // a piece of its message
    // Counts everything the check reports, including what follows from the fault: a level file
    // whose record is unreadable is reported too, which makes 2. A higher number than this means
    // the checker complained about something sound.
    std::size_t problems = 1;
};

// Messages name cells by row and column as well as by entry, and the two run differently: entries
// start with the top row while rows count from the bottom, so entry 0 of the 3 × 3 board is row 2,
// column 0. Such a board needs 9 entries, hence "has 8 entries, needs at least 9". In
// "unreachable", 2 moves of five cells trace 10, short of the 12 needed. A case whose break has
// further effects gives its total at the end, with the reason beside it.
const std::vector<BrokenCase> kCases = {
    // level files: the format
    {"not_json", {{"not_json.json", kLevel}}, {}, kLevel, "is not valid JSON: parse error at line 5"},
    {"missing_key", {{"missing_colcount.json", kLevel}}, {}, kLevel, "missing key \"ColCount\""},
    {"short_states",
     {{"short_states.json", kLevel}},
     {},
     kLevel,
     "\"RoundGridVals_0\" has 8 entries, needs at least 9"},
    {"long_states", {{"long_states.json", kLevel}}, {}, kLevel, "the last 3 are never read"},
    {"fraction", {{"fraction_state.json", kLevel}}, {}, kLevel, "\"RoundGridVals_0\" entry 4 is not an integer"},
    {"unknown_state", {{"unknown_state.json", kLevel}}, {}, kLevel, "entry 4 is 12, not a cell state (0 to 9)"},
    {"glass_without_seed", {{"glass_without_seed.json", kLevel}}, {}, kLevel, "glass cell 7"},
    {"nine_targets",
     {{"nine_targets.json", kLevel}},
     {},
     kLevel,
     "\"RoundGridVals_2\" has 9 entries, needs at least 10"},
    {"unknown_shape", {{"unknown_shape.json", kLevel}}, {}, kLevel, "entry 4 is 9, not a shape number (0 to 6)"},
    // level files: the rules
    {"seed_value", {{"seed_value_seven.json", kLevel}}, {}, kLevel, "\"RoundGridVals_1\" entry 4 is 7"},
    {"seed_in_block",
     {{"seed_in_block.json", kLevel}},
     {},
     kLevel,
     "a seed starts at row 2, column 0 (entry 0), a Block cell, which cannot hold one"},
    {"too_big",
     {{"nine_by_nine.json", kLevel}},
     {},
     kLevel,
     "the board is 9 rows × 9 columns; boards are at most 8 × 8",
     2 /* and the segment file is too short for it */},
    {"one_cell",
     {{"one_by_one.json", kLevel}, {"segments_one_cell.json", kSegments}},
     {},
     kLevel,
     "no two neighbouring cells can hold seeds"},
    {"all_empty",
     {{"all_empty.json", kLevel}, {"segments_none.json", kSegments}},
     {},
     kLevel,
     "no shape can ever be traced on this board"},
    {"all_block",
     {{"all_block.json", kLevel}, {"segments_none.json", kSegments}},
     {},
     kLevel,
     "no shape can ever be traced on this board"},
    {"no_neighbours",
     {{"no_neighbours.json", kLevel}, {"segments_none.json", kSegments}},
     {},
     kLevel,
     "no shape can ever be traced on this board"},
    // level files against their record
    {"seed_colour",
     {{"purple_seed.json", kLevel}},
     {},
     kLevel,
     "starting seeds (\"RoundGridVals_1\") use purple (entries 4), but the record's \"hasColThree\" is false"},
    {"hand_colour",
     {{"turquoise_in_hand.json", kLevel}},
     {},
     kLevel,
     "the first seeds in hand (\"RoundGridVals_3\") use turquoise (entries 4)"},
    {"excluded_target",
     {{"excluded_target.json", kLevel}},
     {},
     kLevel,
     "starting target 2 (\"RoundGridVals_2\") is Square, which the record's \"shapesNOTToInclude\" excludes"},
    {"unreachable",
     {{"records_unreachable.json", kRecords}},
     {},
     kLevel,
     "the colour targets and the glass need 12 traced cells, but 2 moves (with the bubbles' extra moves) trace at most "
     "10"},
    {"tutorial_columns",
     {{"records_throw_tutorial.json", kRecords},
      {"../base/" + kLevel, "GridLevels/World0/Level_0_1.json"},
      {"../base/" + kSegments, "Segments/World0/Level_0_1.json"}},
     {kLevel, kSegments},
     "GridLevels/World0/Level_0_1.json",
     "the throw tutorial throws 3 seeds into column 1, which has room for 2",
     5 /* and column 2, the missing columns 5 and 6, and world 0 now lacks level 0 */},
    // segment files
    {"segments_short", {{"segments_short.json", kSegments}}, {}, kSegments, "has 8 entries, needs at least 9"},
    {"segments_long", {{"segments_long.json", kSegments}}, {}, kSegments, "the last 1 are never read"},
    {"segments_key", {{"segments_wrong_key.json", kSegments}}, {}, kSegments, "missing key \"Round1Segments\""},
    {"segment_on_block",
     {{"segment_on_block.json", kSegments}},
     {},
     kSegments,
     "segment value 1 at row 2, column 0 (entry 0), a Block cell"},
    // level records
    {"records_not_json",
     {{"records_not_json.json", kRecords}},
     {},
     kRecords,
     "is not valid JSON",
     2 /* and the level file has no record */},
    {"unknown_key",
     {{"records_unknown_key.json", kRecords}},
     {},
     kRecords,
     "record 0 (level 0_0): round 0: unknown key \"colour_1\""},
    {"running_number",
     {{"records_running_number.json", kRecords}},
     {},
     kRecords,
     "\"actualLvlID\" is 5, but level 0_0 is number 1 of the game"},
    {"target_without_colour",
     {{"records_target_without_colour.json", kRecords}},
     {},
     kRecords,
     "\"colour3\" asks for 4 purple seeds, but \"hasColThree\" is false"},
    {"negative_target", {{"records_negative_target.json", kRecords}}, {}, kRecords, "\"colour1\" is -3"},
    {"no_moves",
     {{"records_no_moves.json", kRecords}},
     {},
     kRecords,
     "\"swipeCount\" is 0",
     2 /* and no move can meet the targets */},
    {"shape_name",
     {{"records_unknown_shape_name.json", kRecords}},
     {},
     kRecords,
     "names \"ThreeLine\", which is no shape"},
    {"no_rounds",
     {{"records_no_rounds.json", kRecords}},
     {},
     kRecords,
     "record 0: \"rounds\" must be a list",
     2 /* and the level file has no record */},
    {"no_colours",
     {{"records_no_colours.json", kRecords}},
     {},
     kRecords,
     "every colour flag is false",
     5 /* and the board's colours and the targets follow from it */},
    {"world_out_of_range",
     {{"records_world_99.json", kRecords}},
     {},
     kRecords,
     "record 0 (level 99_0): level 99_0 lies outside the eight worlds of eight levels (0_0 to 7_7)",
     4 /* and its files are missing, and the level file has no record */},
    {"duplicate",
     {{"records_duplicate.json", kRecords}},
     {},
     kRecords,
     "record 1 (level 0_0): level 0_0 is given twice (first in record 0 (level 0_0))"},
    {"gap",
     {{"records_gap.json", kRecords}},
     {},
     kRecords,
     "world 0 has no record for level 1, but has later ones",
     3 /* and level 0_2 has no files */},
    // the files and the records against each other
    {"no_segment_file", {}, {kSegments}, kLevel, "has no segment file Segments/World0/Level_0_0.json"},
    {"no_level_file",
     {},
     {kLevel},
     kRecords,
     "record 0 (level 0_0): no level file GridLevels/World0/Level_0_0.json",
     2 /* and the segment file belongs to no level */},
    {"no_record",
     {{"../base/" + kLevel, "GridLevels/World0/Level_0_1.json"},
      {"../base/" + kSegments, "Segments/World0/Level_0_1.json"}},
     {},
     "GridLevels/World0/Level_0_1.json",
     "no level record in levels.json for level 0_1"},
    {"misnamed",
     {{"../base/" + kLevel, "GridLevels/World0/level_0_1.json"}},
     {},
     "GridLevels/World0/level_0_1.json",
     "is not a level's file"},
    {"padded_number",
     {{"../base/" + kLevel, "GridLevels/World0/Level_0_01.json"}},
     {},
     "GridLevels/World0/Level_0_01.json",
     "numbers from 0 without leading zeros"},
    {"wrong_world_folder",
     {{"../base/" + kLevel, "GridLevels/World1/Level_0_0.json"}},
     {},
     "GridLevels/World1/Level_0_0.json",
     "lies in World1 but is named for world 0"},
    {"shadowed_text",
     {{"not_json.json", "GridLevels/World0/Level_0_0.txt"}},
     {},
     "GridLevels/World0/Level_0_0.txt",
     "is never read: GridLevels/World0/Level_0_0.json comes first"},
};

}  // namespace

TEST(LevelCheck, BaseFixtureAndShippedDataAreSound) {
    // The whole text is compared instead of a count, so a failure shows which problems were found.
    EXPECT_EQ(Lines(tamo::CheckLevelData((kFixtures / "base").string())), "");
    EXPECT_EQ(Lines(tamo::CheckLevelData(TAMO_DATA_DIR)), "");
}

// A case that fails does not stop the others, as the expectations in the loop let it go on to
// clean up and take the next one.
TEST(LevelCheck, ReportsEachKindOfFault) {
    for (const BrokenCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = CopyOfBase(c.name);
        // Files are taken away before new ones are placed, so a removal cannot delete a file the
        // case has just put in.
        for (const std::string& file : c.remove) fs::remove(dir / file);
        for (const auto& [fixture, as] : c.place) Place(dir, fixture, as);
        const auto problems = tamo::CheckLevelData(dir.string());
        // Name and words must belong to the same problem; the right words reported on another file
        // do not count.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const LevelProblem& p) {
            return p.file == c.file && p.fault.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << "wanted " << c.file << ": ..." << c.fault << "...\ngot:\n" << Lines(problems);
        // The search above would pass with extra problems around, so the total is checked
        // separately.
        EXPECT_EQ(problems.size(), c.problems) << Lines(problems);
        fs::remove_all(dir);
    }
}

// The exit code is 0 for sound data and 1 for one problem or several, and also for a folder that
// is not there.
TEST(LevelCheck, PrintsOneLinePerProblemAndExitsOneOnAny) {
    std::ostringstream sound;
    EXPECT_EQ(tamo::RunLevelsCheck((kFixtures / "base").string(), sound), 0);
    EXPECT_NE(sound.str().find("is sound"), std::string::npos) << sound.str();

    const fs::path dir = CopyOfBase("run");
    // Two faults in two files, the level file broken first. The report must still begin with
    // levels.json, so its order does not come from the order of the breaks.
    Place(dir, "glass_without_seed.json", kLevel);
    Place(dir, "records_running_number.json", kRecords);
    std::ostringstream broken;
    EXPECT_EQ(tamo::RunLevelsCheck(dir.string(), broken), 1);
    std::istringstream lines(broken.str());
    std::string first, second, summary;
    std::getline(lines, first);
    std::getline(lines, second);
    // Two problems take two lines, so the third must be the summary with its count.
    std::getline(lines, summary);
    EXPECT_EQ(first.rfind("levels.json: record 0 (level 0_0): \"actualLvlID\" is 5", 0), 0u) << broken.str();
    EXPECT_EQ(second.rfind(kLevel + ": glass cell 7", 0), 0u) << broken.str();
    EXPECT_EQ(summary.rfind("levels check: 2 problems", 0), 0u) << broken.str();
    fs::remove_all(dir);

    std::ostringstream missing;
    // A missing folder must not pass for a data set without problems.
    EXPECT_EQ(tamo::RunLevelsCheck((kFixtures / "no such folder").string(), missing), 1);
    EXPECT_NE(missing.str().find("is not a folder"), std::string::npos);
}

TEST(LevelCheck, TargetReachCountsGlassStrengthsAndBubbleMoves) {
    // Two rows: a Glass_03 red and a Glass_02 blue seed, and two bubbles.
    tamo::levels::LevelBoard board;
    board.rows = 2;
    board.cols = 2;
    // The first two cells are the glass and the last two the bubbles, in the same order as the
    // seeds below.
    board.states = {6, 5, 1, 1};
    // Seeds count from 1 here and 0 is an empty cell, so 1 is red and 2 is blue. An EditorLevel's
    // Seed differs: it counts from 0 and gives -1 for none.
    board.seeds = {1, 2, 0, 0};
    tamo::levels::RecordFacts record;
    record.swipeCount = 3;
    // Targets are indexed from 0, one less than the seed numbers, so the 4 in the second place is
    // for blue.
    record.colourTargets = {0, 4, 0, 0};
    const auto reach = tamo::levels::TargetReach(board, record);
    // red: its glass seed (1) + two extra hits; blue: 4 (the glass seed among them) + one extra hit.
    EXPECT_EQ(reach.cellsNeeded, 1 + 2 + 4 + 1);
    // 3 moves and 2 × 2 bubble moves, five cells each, less the two cells that pop the bubbles.
    EXPECT_EQ(reach.cellsAtMost, 5 * 7 - 2);
}
