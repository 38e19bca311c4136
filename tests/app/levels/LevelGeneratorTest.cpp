/*
 * Exercises the level generator from its single steps up to the whole command. The first tests
 * parse a cell mix, propose boards from a seeded random engine, find enclosed segments and turn
 * boards and records into text that the level readers must accept. The later ones run the generate
 * command on string streams, take the record or the error message out of what it prints, and
 * compare records with shipped data or with bot games played again from the same seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/levels/BotWorkers.h"
#include "app/levels/GenerateCommand.h"
#include "app/levels/LevelRules.h"
#include "board/XManager.h"

namespace fs = std::filesystem;
using tamo::levels::LevelBoard;

namespace {

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string, so
// the failure shows where the text is used.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountState(const LevelBoard& board, int state) {
    return static_cast<int>(std::count(board.states.begin(), board.states.end(), state));
}

// Serves states and seeds alike, as both hold one value per cell in the same order. Rows count
// from the bottom here, so row - 1 is the cell below.
int At(const LevelBoard& board, const std::vector<int>& values, int row, int column) {
    return values[static_cast<std::size_t>(board.Index(row, column))];
}

// A board drawn as rows, top row first: '.' Normal, '#' Block, '_' Empty.
LevelBoard Drawn(const std::vector<std::string>& rows) {
    LevelBoard board;
    board.rows = static_cast<int>(rows.size());
    // The first row sets the width, so a drawing needs at least one row and all its rows equally
    // long.
    board.cols = static_cast<int>(rows.front().size());
    for (const std::string& row : rows) {
        for (char cell : row) {
            board.states.push_back(cell == '#' ? XManager::Block : cell == '_' ? XManager::Empty : XManager::Normal);
        }
    }
    board.seeds.assign(board.states.size(), 0);
    return board;
}

// Shared by the proposal and the round-trip tests. The mix takes 11 of the 42 cells. Holes and
// blocks go in mirrored pairs, and with six columns no cell is its own mirror (column 1 pairs with
// 4), so their counts here must be even.
tamo::GenerateOptions MixedOptions() {
    tamo::GenerateOptions options;
    options.rows = 7;
    options.cols = 6;
    options.colours = 3;
    options.excluded = {"Z"};
    std::map<int, int> cells;
    // nullopt means the text had no fault. ASSERT_EQ cannot stand here, because it returns without
    // a value and this function returns one.
    EXPECT_EQ(tamo::ParseCellMix("Bubble=2,Glass_02=2,Block=2,Empty=4,Slide_Left=1", cells), std::nullopt);
    options.cells = cells;
    return options;
}

}  // namespace

TEST(LevelGenerator, ReadsACellMixAndSaysWhatIsWrongWithABadOne) {
    std::map<int, int> cells;
    // A state named twice adds up: 3 + 1 gives 4 bubbles.
    EXPECT_EQ(tamo::ParseCellMix("Bubble=3,Glass_03=1,Bubble=1", cells), std::nullopt);
    EXPECT_EQ(cells, (std::map<int, int>{{XManager::Bubble, 4}, {XManager::Glass_03, 1}}));

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"Normal=2", "no cell state to place"}, {"Blok=2", "\"Blok\" is no cell state"},
        {"Bubble", "needs a count: Bubble=N"},  {"Bubble=two", "needs a count"},
        {"Bubble=-1", "needs a count"},
    };
    for (const auto& [text, fault] : bad) {
        std::map<int, int> ignored;
        const auto said = tamo::ParseCellMix(text, ignored);
        ASSERT_TRUE(said) << text;
        EXPECT_NE(said->find(fault), std::string::npos) << text << ": " << *said;
    }
}

TEST(LevelGenerator, ProposesABoardWithTheMixAskedForThatTheCheckAccepts) {
    const tamo::GenerateOptions options = MixedOptions();
    std::mt19937_64 rng(3);
    const auto board = tamo::ProposeBoard(options, rng);
    ASSERT_TRUE(board);
    for (const auto& [state, count] : options.cells) EXPECT_EQ(CountState(*board, state), count) << state;

    for (int k = 0; k < board->rows * board->cols; ++k) {
        const int state = board->states[static_cast<std::size_t>(k)];
        const int seed = board->seeds[static_cast<std::size_t>(k)];
        const int row = board->Row(k), column = board->Column(k);
        if (XManager::IsIceBlock(state)) {
            EXPECT_LT(row, options.seededRows) << "glass stands in the seeded rows";
            EXPECT_GE(seed, 1) << "glass holds a seed";
        }
        if (state == XManager::Empty || state == XManager::Block) {
            // Holes and blocks come in mirrored pairs.
            EXPECT_EQ(At(*board, board->states, row, board->cols - 1 - column), state) << row << "," << column;
        }
        // 0 is skipped because two seedless neighbours are no match. Looking only left and below
        // still covers each adjacent pair once, from its right or upper cell.
        if (seed > 0 && column > 0) {
            EXPECT_NE(At(*board, board->seeds, row, column - 1), seed) << "left of " << k;
        }
        if (seed > 0 && row > 0) {
            EXPECT_NE(At(*board, board->seeds, row - 1, column), seed) << "below " << k;
        }
        EXPECT_LE(seed, options.colours);
    }
    // Blocks and slides stand on the seeded rows, one to a column, and every cell a throw can
    // never reach below them starts with a seed.
    for (int column = 0; column < board->cols; ++column) {
        // The column is walked from the top down, so the flag, once set, holds for the cells under
        // the block or slide.
        bool underBlock = false;
        for (int row = board->rows - 1; row >= 0; --row) {
            const int state = At(*board, board->states, row, column);
            if (XManager::IsAColumnBlock(state)) {
                EXPECT_FALSE(underBlock) << "a second block or slide in column " << column;
                EXPECT_GE(row, options.seededRows) << "column " << column;
                underBlock = true;
            }
            if (underBlock && XManager::IsSeedDropAvailable(state)) {
                EXPECT_GE(At(*board, board->seeds, row, column), 1) << row << "," << column;
            }
        }
    }
    ASSERT_EQ(board->shapes.size(), 10u);
    EXPECT_EQ(std::count(board->shapes.begin(), board->shapes.end(), 1), 0) << "Z is excluded";

    std::vector<std::string> faults;
    tamo::levels::CheckBoard(*board, faults);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();

    // A fresh engine is needed, since the first proposal has already advanced rng.
    std::mt19937_64 again(3);
    EXPECT_EQ(tamo::ProposeBoard(options, again)->states, board->states) << "the same seed, the same board";
}

TEST(LevelGenerator, RefusesAMixThatDoesNotFit) {
    tamo::GenerateOptions options;
    options.rows = 3;
    options.cols = 3;
    // The limit is the rows glass may use, not the board: 7 would fit in nine cells but not in 2 *
    // 3 = 6.
    options.cells = {{XManager::Glass_01, 7}};  // glass goes in the two seeded rows: six cells
    std::mt19937_64 rng(1);
    EXPECT_FALSE(tamo::ProposeBoard(options, rng));
}

TEST(LevelGenerator, EnclosesOnlyGroupsUnderBlocksThatASquareFitsIn) {
    struct Case {
        std::string name;
        std::vector<std::string> rows;
        std::vector<int> segments;
    };
    // In the first case the blocks cover columns 0 and 1, and the 2x2 below them, indices 8, 9, 12
    // and 13, becomes segment 1. In the second the covered space is one column wide. In the last
    // the holes leave a strip one cell high, so no square fits.
    const std::vector<Case> cases = {
        {"a shelf over a square", {"....", "##..", "....", "...."}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0}},
        {"a thin column under one block", {"...", "#..", "...", "..."}, std::vector<int>(12, 0)},
        {"no block, no segment", {"...", "...", "..."}, std::vector<int>(9, 0)},
        {"holes are no cells", {"##.", "__.", "..."}, std::vector<int>(9, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(tamo::EnclosedSegments(Drawn(c.rows)), c.segments) << c.name;
}

TEST(LevelGenerator, WritesFilesTheGameReadsBack) {
    const tamo::GenerateOptions options = MixedOptions();
    std::mt19937_64 rng(5);
    const LevelBoard board = *tamo::ProposeBoard(options, rng);
    std::vector<std::string> faults;
    // The text goes straight from writer to reader, with no file between. The later checks add to
    // the same faults.
    const auto read = tamo::levels::ReadLevelBoard(tamo::LevelFileText(board), "generated", faults);
    ASSERT_TRUE(read) << faults.front();
    EXPECT_EQ(read->states, board.states);
    EXPECT_EQ(read->seeds, board.seeds);
    EXPECT_EQ(read->shapes, board.shapes);
    EXPECT_EQ(read->hand, board.hand);
    tamo::levels::CheckSegments(tamo::SegmentFileText(board, tamo::EnclosedSegments(board)), "segments", board, faults);
    EXPECT_TRUE(faults.empty()) << faults.front();

    tamo::levels::RecordFacts record;
    record.worldID = 3;
    record.levelID = 4;
    // Levels are numbered from 1 across worlds of eight, while world and level count from 0: 3 * 8
    // + 4 + 1 = 29.
    record.actualLvlID = 29;
    record.hasColour = {true, true, true, false};
    record.shapesNOTToInclude = {"Z", "3Line"};
    record.swipeCount = 12;
    record.colourTargets = {5, 6, 7, 0};
    const auto facts = tamo::levels::ReadRecord(nlohmann::json::parse(tamo::RecordText(record, 1)), faults);
    ASSERT_TRUE(facts) << faults.front();
    EXPECT_EQ(facts->shapesNOTToInclude, record.shapesNOTToInclude);
    EXPECT_EQ(facts->hasColour, record.hasColour);
    EXPECT_EQ(facts->swipeCount, 12);
    EXPECT_EQ(facts->colourTargets, record.colourTargets);
}

// What the generator says the bot wins is what "levels bot" finds on the files it wrote.
TEST(LevelGenerator, TunesALevelToTheRateTheBotThenFindsOnItsFiles) {
    tamo::GenerateOptions options;
    options.world = 2;
    options.level = 3;
    options.rows = 5;
    options.cols = 5;
    options.colours = 2;
    options.targets = 4;
    options.winRate = 0.5;
    options.boards = 1;
    // Four games make the rate move in steps of 25 %, so the 0.5 asked for is two wins.
    options.runs = 4;
    options.dataDir = TAMO_DATA_DIR;
    options.outDir = (fs::path(testing::TempDir()) / "generated_level").string();
    // Clears the output of an earlier run, so the files read below are the ones written now.
    fs::remove_all(options.outDir);
    std::ostringstream out, progress;
    ASSERT_EQ(tamo::RunLevelsGenerate(options, out, progress), 0) << progress.str();

    const std::string said = out.str();
    const auto recordAt = said.find("its record for levels.json:\n");
    ASSERT_NE(recordAt, std::string::npos) << said;
    // 28 is the length of the marker with its newline. The rest of the output must be the record
    // alone, because parse rejects trailing text.
    const std::string record = said.substr(recordAt + 28);
    const auto facts = nlohmann::json::parse(record);
    EXPECT_EQ(facts["actualLvlID"], 20);
    const int moves = facts["rounds"][0]["swipeCount"];
    const fs::path files = fs::path(options.outDir);
    const tamo::BotLevel level{record, Read(files / "GridLevels/World2/Level_2_3.json"),
                               Read(files / "Segments/World2/Level_2_3.json")};
    std::vector<tamo::BotGame> games;
    // The seed comes from the same base seed, the level number 20 (2 * 8 + 3 + 1) and the run
    // index. These have to be the games the generator counted, or the two rates need not agree.
    for (int r = 0; r < options.runs; ++r) games.push_back({level, tamo::RunSeed(options.seed, 20, r)});
    const auto runs = tamo::PlayBotGames(TAMO_DATA_DIR, games, 600, 2, nullptr);
    const auto wins = std::count_if(runs.begin(), runs.end(), [](const tamo::BotRun& r) { return r.result == "won"; });
    EXPECT_NE(said.find("level 2_3: " + std::to_string(moves) + " moves, the bot wins " +
                        std::to_string(wins * 100 / options.runs) + " %"),
              std::string::npos)
        << said;
}

TEST(LevelGenerator, SaysWhyItCannotStart) {
    struct Case {
        std::string name;
        tamo::GenerateOptions options;
        int code;
        std::string fault;
    };
    tamo::GenerateOptions tooBig, noShape, unknownShape;
    tooBig.rows = 9;
    noShape.excluded = {"Square", "Z", "Line", "L", "Corner", "Dash", "3Line"};
    unknownShape.excluded = {"Circle"};
    const std::vector<Case> cases = {
        {"board too big", tooBig, 2, "--size takes 2x2 to 8x8"},
        {"no shape left", noShape, 2, "leaves no shape"},
        {"no such shape", unknownShape, 2, "\"Circle\" is no shape"},
    };
    for (Case c : cases) {
        c.options.dataDir = TAMO_DATA_DIR;
        std::ostringstream out, progress;
        EXPECT_EQ(tamo::RunLevelsGenerate(c.options, out, progress), c.code) << c.name;
        EXPECT_NE(progress.str().find(c.fault), std::string::npos) << c.name << ": " << progress.str();
    }
}

// A board edited by hand keeps its cells; only its record is tuned, with the record's colours and shapes.
TEST(LevelGenerator, RetunesTheRecordOfAShippedBoard) {
    tamo::GenerateOptions options;
    options.retune = true;
    options.level = 6;
    options.winRate = 0.5;
    options.runs = 4;
    options.dataDir = TAMO_DATA_DIR;
    options.outDir = (fs::path(testing::TempDir()) / "retuned_level").string();
    // Removed first, so the folder can exist afterwards only if this run made it.
    fs::remove_all(options.outDir);
    std::ostringstream out, progress;
    ASSERT_EQ(tamo::RunLevelsGenerate(options, out, progress), 0) << progress.str();
    EXPECT_FALSE(fs::exists(options.outDir)) << "the shipped files stay as they are, and no copy is written";
    const std::string said = out.str();
    const auto record = nlohmann::json::parse(said.substr(said.find("its record for levels.json:\n") + 28));
    // With no world set, level 6 is number 7 (0 * 8 + 6 + 1). The colours, shapes and difficulty
    // below were not set in options, so they have to come from the shipped record.
    EXPECT_EQ(record["actualLvlID"], 7);
    EXPECT_EQ(record["hasColThree"], true);
    EXPECT_EQ(record["hasColFour"], false);
    EXPECT_EQ(record["shapesNOTToInclude"], nlohmann::json::array());
    EXPECT_EQ(record["difficulty"], 0) << "the shipped record's difficulty";
}
