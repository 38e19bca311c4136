// Saving the level being edited: its record among the others, and old files kept on a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/editor/EditorSave.h"
#include "board/XManager.h"
#include "platform/save/AtomicFile.h"
#include "support/Files.h"
#include "support/ScratchSaves.h"

namespace {

namespace fs = std::filesystem;
using tamo::editor::EditorLevel;
using tamo::editor::PlaceRecord;

// A record as levels.json lays it out: its facts on one line, its rounds on the next.
std::string Record(int world, int level, int moves) {
    // The second line's indent is part of the record. The expected lists are built from this same
    // function, so a placed record must appear byte for byte.
    return R"({"worldID": )" + std::to_string(world) + R"(, "levelID": )" + std::to_string(level) + ",\n     " +
           R"("rounds": [{"swipeCount": )" + std::to_string(moves) + "}]}";
}

// Three things are asked of PlaceRecord: putting back what is there changes nothing, a record
// lands in order of world and level, and a text that is no list of records is refused.
TEST(EditorSave, ARecordTakesItsLevelsPlaceAndLeavesTheOthersAsWritten) {
    const std::string shipped = test_support::ReadBytes(std::string(TAMO_DATA_DIR) + "/levels.json");
    const EditorLevel level = [] {
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and cannot be
        // used in a lambda that returns the level.
        EditorLevel l(3, 4);
        EXPECT_FALSE(EditorLevel::Load(TAMO_DATA_DIR, 3, 4, l));
        return l;
    }();
    std::string placed;
    // RecordText must lay a record out just as the shipped file does, down to its spaces, or this
    // comparison fails.
    ASSERT_FALSE(PlaceRecord(shipped, level.RecordText(), placed));
    EXPECT_EQ(placed, shipped) << "the shipped record put back changes no byte of the file";

    // The list has a gap at 0_1 and ends with 1_0, which gives the cases below a place in the
    // middle and one at the end.
    const std::string list = "{\n  \"levels\": [\n    " + Record(0, 0, 5) + ",\n    " + Record(0, 2, 7) + ",\n    " +
                             Record(1, 0, 9) + "\n  ]\n}\n";
    struct Case {
        std::string record;
        std::string expected;
    };
    // 0_1 goes in between 0_0 and 0_2; 0_2 takes the place of the old one, its moves going from 7
    // to 3 and the list staying at three; 2_0 goes after the last record, which then needs a
    // comma.
    const Case cases[] = {
        {Record(0, 1, 6), "{\n  \"levels\": [\n    " + Record(0, 0, 5) + ",\n    " + Record(0, 1, 6) + ",\n    " +
                              Record(0, 2, 7) + ",\n    " + Record(1, 0, 9) + "\n  ]\n}\n"},
        {Record(0, 2, 3), "{\n  \"levels\": [\n    " + Record(0, 0, 5) + ",\n    " + Record(0, 2, 3) + ",\n    " +
                              Record(1, 0, 9) + "\n  ]\n}\n"},
        {Record(2, 0, 4), "{\n  \"levels\": [\n    " + Record(0, 0, 5) + ",\n    " + Record(0, 2, 7) + ",\n    " +
                              Record(1, 0, 9) + ",\n    " + Record(2, 0, 4) + "\n  ]\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        ASSERT_FALSE(PlaceRecord(list, c.record, placed));
        EXPECT_EQ(placed, c.expected);
    }
    // A number where the list should be, a list that is cut off, and JSON that is no object.
    for (const char* text : {"{\"levels\": 3}", "{\"levels\": [", "7"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(PlaceRecord(text, Record(0, 0, 5), placed));
    }
}

TEST(EditorSave, AFailedSaveKeepsEveryOldFile) {
    const test_support::ScratchSaves scratch("tamo-editor-save");
    const fs::path root = scratch.folder();
    EditorLevel level(0, 0);
    // A first, good save puts the old files in place that the failed ones must keep.
    ASSERT_FALSE(tamo::editor::SaveLevel(level, root.string()));
    const fs::path levelFile = root / "GridLevels" / "World0" / "Level_0_0.json";
    const fs::path segmentFile = root / "Segments" / "World0" / "Level_0_0.json";
    const fs::path records = root / "levels.json";
    const std::string oldLevel = test_support::ReadBytes(levelFile);
    // Makes the level differ from its saved file; without this a wrongly written level file would
    // hold the same bytes and go unnoticed.
    ASSERT_FALSE(level.SetState(0, 0, XManager::Block));

    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* message;
    };
    // The cases run in order on one folder. The directory from the first still stands in the
    // second, and the fault must name levels.json all the same.
    const Case cases[] = {
        {"a folder stands where the segment file goes",
         [&] {
             // The file has to go first, as a directory cannot be made where a file stands.
             fs::remove(segmentFile);
             fs::create_directories(segmentFile);
         },
         "Level_0_0.json is not a regular file; no file was changed"},
        {"levels.json is not a list of records", [&] { test_support::WriteBytes(records, "{\"levels\": "); },
         "levels.json is neither a list of level records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        // Read after the spoiling, since the second case rewrites levels.json itself; the level
        // file is never spoiled, so its old bytes are read once.
        const std::string oldRecords = test_support::ReadBytes(records);
        const auto fault = tamo::editor::SaveLevel(level, root.string());
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find(c.message), std::string::npos) << *fault;
        EXPECT_EQ(test_support::ReadBytes(levelFile), oldLevel);
        EXPECT_EQ(test_support::ReadBytes(records), oldRecords);
        // The whole tree is searched, because a save that stops halfway could leave a temporary
        // file beside any of its targets.
        for (const auto& entry : fs::recursive_directory_iterator(root))
            EXPECT_FALSE(platform::AtomicFile::IsTemporaryName(entry.path().filename().string())) << entry.path();
    }
}

}  // namespace
