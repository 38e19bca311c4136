// The level being edited: edits, the edits it refuses, and what the level rules say of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/editor/EditorLevel.h"
#include "app/editor/EditorSave.h"
#include "app/levels/LevelCheck.h"
#include "board/XManager.h"
#include "support/ScratchSaves.h"

namespace {

using tamo::editor::EditFault;
using tamo::editor::EditorLevel;

// A texts-only picture of the level, to tell whether anything changed.
std::string Texts(const EditorLevel& level) { return level.LevelText() + level.SegmentText() + level.RecordText(); }

TEST(EditorLevel, ALevelMadeHereKeepsTheRulesAndReadsBackAsItWasSaved) {
    // Level 0_0 is the one that can stand alone in a folder: the check wants a world's records to
    // begin at level 0 without a gap.
    EditorLevel level(0, 0);
    // An edit hands back a fault when it is refused and nothing when it is taken, so ASSERT_FALSE
    // reads as "the edit was made".
    ASSERT_FALSE(level.Resize(5, 4));
    ASSERT_FALSE(level.SetState(0, 0, XManager::Glass_03));
    // Set after the glass, which freezes a seed of its own choosing when it is placed; this
    // replaces that seed with blue.
    ASSERT_FALSE(level.SetSeed(0, 0, 1));
    // Rows and columns count from 0, so this is the last cell of the 5 × 4 board.
    ASSERT_FALSE(level.SetState(4, 3, XManager::Block));
    ASSERT_FALSE(level.SetState(2, 1, XManager::Bubble));
    ASSERT_FALSE(level.SetSeed(0, 1, 2));
    ASSERT_FALSE(level.SetSegment(0, 1, 1));
    ASSERT_FALSE(level.SetMoves(14));
    ASSERT_FALSE(level.SetTarget(0, 5));
    ASSERT_FALSE(level.SetExcluded("Z", true));
    ASSERT_FALSE(level.SetDifficulty(2));
    // The message after << is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(level.Check().empty()) << level.Check().front();

    const test_support::ScratchSaves folder("tamo-editor-level");
    ASSERT_FALSE(tamo::editor::SaveLevel(level, folder.folder().string()));
    // The whole folder through `levels check`: files, record and their agreement.
    const auto problems = tamo::CheckLevelData(folder.folder().string());
    EXPECT_TRUE(problems.empty()) << problems.front().file << ": " << problems.front().fault;
    // Starts as a fresh level, so the texts can match below only if Load really filled it from the
    // files.
    EditorLevel loaded(0, 0);
    ASSERT_FALSE(EditorLevel::Load(folder.folder().string(), 0, 0, loaded));
    EXPECT_EQ(Texts(loaded), Texts(level));
    // The getters are asked as well, so that the board itself, and not just its written form, is
    // seen to have come back.
    EXPECT_EQ(loaded.Seed(0, 0), 1);
    EXPECT_EQ(loaded.Segment(0, 1), 1);
}

TEST(EditorLevel, EditsThatCouldNeverBeWrittenAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<EditFault(EditorLevel&)> edit;
        const char* message;
    };
    // The numbers lie just past a limit: row 7 on a board whose rows end at 6, 9 rows where 8 is
    // the most, 1 column where 2 is the least, segment 3 and difficulty 3 where 2 is still taken,
    // and 0 moves where 1 is the least. The seed and segment cases lean on the hole and the block
    // that the loop sets up.
    const Case cases[] = {
        {"off the board", [](EditorLevel& l) { return l.SetState(7, 0, XManager::Block); },
         "row 7, column 0 is off the board"},
        {"too large", [](EditorLevel& l) { return l.Resize(9, 6); }, "a board is 2 to 8 rows and columns, not 9 × 6"},
        {"too small", [](EditorLevel& l) { return l.Resize(6, 1); }, "not 6 × 1"},
        {"seed in a hole", [](EditorLevel& l) { return l.SetSeed(1, 1, 0); },
         "an empty cell (row 1, column 1) cannot hold a seed"},
        {"segment on a block", [](EditorLevel& l) { return l.SetSegment(0, 0, 1); },
         "a block cell (row 0, column 0) holds no seeds"},
        {"segment value", [](EditorLevel& l) { return l.SetSegment(2, 2, 3); }, "not 3"},
        {"target of a colour not dealt", [](EditorLevel& l) { return l.SetTarget(3, 4); }, "turquoise is not dealt"},
        {"no moves", [](EditorLevel& l) { return l.SetMoves(0); }, "moves are 1 to 99, not 0"},
        {"difficulty", [](EditorLevel& l) { return l.SetDifficulty(3); }, "not 3"},
        {"unknown shape", [](EditorLevel& l) { return l.SetExcluded("Star", true); }, "\"Star\" is no shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for every case, so that no case depends on the one before it.
        EditorLevel level(2, 3);
        ASSERT_FALSE(level.SetState(0, 0, XManager::Block));
        ASSERT_FALSE(level.SetState(1, 1, XManager::Empty));
        // Taken after the two preparing edits, so a difference in the texts can come only from the
        // edit under test.
        const EditorLevel before = level;
        const EditFault fault = c.edit(level);
        // Has to stop the test here, as the next line looks into the fault.
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find(c.message), std::string::npos) << *fault;
        EXPECT_EQ(Texts(level), Texts(before));
    }
}

// One edit may force others, because the files cannot hold certain pairs: a seed in a slide, a
// target for a colour that is switched off. The level makes the second change itself instead of
// refusing the first.
TEST(EditorLevel, AnEditCarriesWhatTheFilesNeedAlongWithIt) {
    EditorLevel level(1, 2);
    // The cell gets a seed and a segment first, so that the slide has both to take away; -1 then
    // stands for no seed and 0 for no segment.
    ASSERT_FALSE(level.SetSeed(0, 0, 2));
    ASSERT_FALSE(level.SetSegment(0, 0, 2));
    ASSERT_FALSE(level.SetState(0, 0, XManager::Slide_Left));
    EXPECT_EQ(level.Seed(0, 0), -1) << "a slide holds no seed";
    EXPECT_EQ(level.Segment(0, 0), 0) << "nor a segment";

    // Red goes off before the glass is placed. The other way round, the glass would choose while
    // red was still dealt.
    ASSERT_FALSE(level.SetColour(0, false));
    ASSERT_FALSE(level.SetState(1, 1, XManager::Glass_01));
    EXPECT_EQ(level.Seed(1, 1), 1) << "glass freezes the first colour dealt (blue, red being off)";
    EXPECT_EQ(level.record().colourTargets[0], 0) << "a colour not dealt wants no seeds";
    for (int colour : level.board().hand) EXPECT_NE(colour, 0) << "no red seed is handed out";
    // With 0 and 2 off, and 3 not dealt on a fresh level, colour 1 is the last one left and
    // switching it off must be refused.
    ASSERT_FALSE(level.SetColour(2, false));
    EXPECT_TRUE(level.SetColour(1, false)) << "the last colour stays";

    // Six of the seven shapes are excluded by name, which leaves number 6 as the only one the
    // board may draw.
    for (const char* shape : {"Square", "Z", "Line", "L", "Corner", "Dash"})
        ASSERT_FALSE(level.SetExcluded(shape, true));
    for (int shape : level.board().shapes) EXPECT_EQ(shape, 6) << "only 3Line is left to draw";
    EXPECT_TRUE(level.SetExcluded("3Line", true)) << "the last shape stays";

    ASSERT_FALSE(level.SetState(0, 5, XManager::Block));
    // Rows shrink from 7 to 4 while the board becomes 8 columns wide. The cells (0, 5) and (1, 1)
    // fit both sizes and must survive, and (3, 7) is the far corner of the new board.
    ASSERT_FALSE(level.Resize(4, 8));
    EXPECT_EQ(level.State(0, 5), XManager::Block) << "cells that still fit keep their place from the bottom left";
    EXPECT_EQ(level.Seed(1, 1), 1);
    EXPECT_EQ(level.State(3, 7), XManager::Normal);
}

// Check has to work from the present values on every call: the same level is sound, then faulty,
// then sound again as its moves change.
TEST(EditorLevel, TheRulesSpeakOfTheLevelAsItIsNow) {
    EditorLevel level(3, 1);
    EXPECT_TRUE(level.Check().empty()) << "a fresh level can be played";
    // 99 red seeds in 3 moves are out of reach, since at five cells a move those trace 15; the 60
    // moves set further down could trace 300.
    ASSERT_FALSE(level.SetTarget(0, 99));
    ASSERT_FALSE(level.SetMoves(3));
    const auto problems = level.Check();
    ASSERT_EQ(problems.size(), 1u);
    // rfind from position 0 compared with 0 asks whether the text starts with these words.
    EXPECT_EQ(problems[0].rfind("board: the targets cannot be met", 0), 0u) << problems[0];
    ASSERT_FALSE(level.SetMoves(60));
    EXPECT_TRUE(level.Check().empty());
}

// A broken file and an absent one are kept apart: the first is a fault that names the file, the
// second is no fault at all.
TEST(EditorLevel, FilesThatAreThereButCannotBeReadAreNamed) {
    const test_support::ScratchSaves folder("tamo-editor-load");
    const auto root = folder.folder();
    std::filesystem::create_directories(root / "GridLevels" / "World0");
    // Valid JSON that lacks the other keys. The unnamed stream closes at the end of this
    // statement, so the text is on disk before Load reads it.
    std::ofstream(root / "GridLevels" / "World0" / "Level_0_2.json") << R"({"RowCount": 2})";
    EditorLevel level(0, 2);
    const EditFault fault = EditorLevel::Load(root.string(), 0, 2, level);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->rfind("the level file: ", 0), 0u) << *fault;
    EditorLevel fresh(0, 3);
    EXPECT_FALSE(EditorLevel::Load(root.string(), 0, 3, fresh)) << "a level without files starts fresh";
    // 7 is the height a fresh level starts with, so Load has left the board as it was.
    EXPECT_EQ(fresh.board().rows, 7);
}

}  // namespace
