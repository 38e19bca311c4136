#pragma once
// The rules one level must keep, file by file. Each check appends plain faults ("glass cell 4
// has no seed colour") to a list; the caller adds the file name.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tamo::levels {

// Boards larger than this do not fit the screen beside the girl.
constexpr int kMaxBoardSide = 8;
// A trace never holds more than five cells.
constexpr int kMaxCellsPerMove = 5;
// Moves given back per popped bubble.
constexpr int kMovesPerBubble = 2;

// The authored record of one level, as the game reads it.
struct RecordFacts {
    int worldID = 0;
    int levelID = 0;
    int actualLvlID = 0;
    std::array<bool, 4> hasColour{true, true, true, true};
    std::vector<std::string> shapesNOTToInclude;
    int swipeCount = 0;
    std::array<int, 4> colourTargets{};
};

// One level file's board, in the file's cell order (top row first).
struct LevelBoard {
    int rows = 0;
    int cols = 0;
    std::vector<int> states;  // RoundGridVals_0
    std::vector<int> seeds;   // RoundGridVals_1
    std::vector<int> shapes;  // RoundGridVals_2
    std::vector<int> hand;    // RoundGridVals_3

    int Row(int k) const { return rows - 1 - k / cols; }
    int Column(int k) const { return k % cols; }
    int Index(int row, int column) const { return (rows - 1 - row) * cols + column; }
};

// ---- level records (levels.json) ----

// The record's fields, or none with the faults that stop it from being read.
std::optional<RecordFacts> ReadRecord(const nlohmann::json& record, std::vector<std::string>& faults);
// Rules of a record on its own: places, running number, colours, shapes, moves and targets.
void CheckRecord(const nlohmann::json& record, const RecordFacts& facts, std::vector<std::string>& faults);

// ---- level files ----

// The board, or none when the file breaks the format (the fault says where).
std::optional<LevelBoard> ReadLevelBoard(std::string_view text, std::string_view fileName,
                                         std::vector<std::string>& faults);
// Rules of a board on its own: size, exact lengths, seed values and where seeds may start.
void CheckBoard(const LevelBoard& board, std::vector<std::string>& faults);
// The board against its record: colours, shapes, targets that can be met, tutorial columns.
void CheckBoardAgainstRecord(const LevelBoard& board, const RecordFacts& record, std::vector<std::string>& faults);

// ---- segment files ----

void CheckSegments(std::string_view text, std::string_view fileName, const LevelBoard& board,
                   std::vector<std::string>& faults);

// The seeds the targets and glass need traced, and the most the moves can trace; see LevelRules.cpp.
struct ReachBound {
    int cellsNeeded = 0;
    int cellsAtMost = 0;
};
ReachBound TargetReach(const LevelBoard& board, const RecordFacts& record);

std::string ShapeName(int shapeNumber);
std::string ColourName(int colour);

}  // namespace tamo::levels
