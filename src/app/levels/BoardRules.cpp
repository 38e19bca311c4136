// The rules of one level file and its segment file.
#include <algorithm>
#include <map>

#include "app/levels/LevelRules.h"
#include "board/GridLevel.h"
#include "board/XManager.h"

namespace tamo::levels {
namespace {

using nlohmann::json;

const std::array<const char*, XManager::kStateCount> kStateNames{"Normal",     "Bubble",     "Empty",    "Block",
                                                                 "Glass_01",   "Glass_02",   "Glass_03", "Rotation_0",
                                                                 "Slide_Left", "Slide_Right"};
const std::array<const char*, 4> kColourFlags{"hasColOne", "hasColTwo", "hasColThree", "hasColFour"};

// The tutorial's tap positions, in order: the throw tutorial (level 0_1) guides its five throws
// into the first five; the last two are the tutorial's further tap columns, so the board must
// have them too and leave each room for a throw.
const std::array<int, 7> kTutorialTapColumns{1, 2, 1, 2, 1, 5, 6};

std::string StateName(int state) {
    return state >= 0 && state < XManager::kStateCount ? kStateNames[static_cast<std::size_t>(state)]
                                                       : "state " + std::to_string(state);
}

std::string CellName(const LevelBoard& board, int k) {
    return "row " + std::to_string(board.Row(k)) + ", column " + std::to_string(board.Column(k)) + " (entry " +
           std::to_string(k) + ")";
}

// The board's own check gives 'Level file "<name>": <fault>'; the caller names the file itself.
std::string WithoutFilePrefix(const std::string& error, std::string_view kind, std::string_view fileName) {
    const std::string prefix = std::string(kind) + " \"" + std::string(fileName) + "\": ";
    return error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
}

std::vector<int> Ints(const json& list) {
    std::vector<int> values;
    for (const auto& v : list) values.push_back(v.get<int>());
    return values;
}

std::string EntryList(const std::vector<int>& entries) {
    std::string text;
    for (std::size_t i = 0; i < entries.size() && i < 6; ++i) text += (i ? ", " : "") + std::to_string(entries[i]);
    if (entries.size() > 6) text += ", ...";
    return text;
}

void ExactLength(std::size_t have, std::size_t cells, const char* key, std::vector<std::string>& faults) {
    if (have > cells) {
        faults.push_back(std::string("\"") + key + "\" has " + std::to_string(have) + " entries for " +
                         std::to_string(cells) + " cells: the last " + std::to_string(have - cells) +
                         " are never read (is RowCount or ColCount wrong?)");
    }
}

// Colours the record leaves out, with the entries that use them.
void ColoursOutsideRecord(const std::map<int, std::vector<int>>& used, const RecordFacts& record, const char* what,
                          std::vector<std::string>& faults) {
    for (const auto& [colour, entries] : used) {
        if (colour < 0 || colour > 3 || record.hasColour[static_cast<std::size_t>(colour)]) continue;
        faults.push_back(std::string(what) + " use " + ColourName(colour) + " (entries " + EntryList(entries) +
                         "), but the record's \"" + kColourFlags[static_cast<std::size_t>(colour)] + "\" is false");
    }
}

// Free cells a throw can reach in a column: above its highest impassable cell, playable, no seed.
int ThrowableCells(const LevelBoard& board, int column) {
    int lowest = 0;
    for (int row = board.rows - 1; row >= 0; --row) {
        if (XManager::CannotPassThroughCell(board.states[static_cast<std::size_t>(board.Index(row, column))])) {
            lowest = row + 1;
            break;
        }
    }
    int free = 0;
    for (int row = lowest; row < board.rows; ++row) {
        const auto k = static_cast<std::size_t>(board.Index(row, column));
        if (XManager::IsNonTrappedSeedCell(board.states[k]) && (board.seeds[k] < 1 || board.seeds[k] > 4)) ++free;
    }
    return free;
}

// A shape is traced over neighbouring cells that hold seeds, and the smallest (a Dash) takes two:
// a board without two such neighbours can never hold a shape, whatever falls into it.
bool HasRoomForAShape(const LevelBoard& board) {
    auto holdsSeeds = [&](int row, int column) {
        return row < board.rows && column < board.cols &&
               XManager::IsSeedDropAvailable(board.states[static_cast<std::size_t>(board.Index(row, column))]);
    };
    for (int row = 0; row < board.rows; ++row) {
        for (int column = 0; column < board.cols; ++column) {
            if (holdsSeeds(row, column) && (holdsSeeds(row + 1, column) || holdsSeeds(row, column + 1))) return true;
        }
    }
    return false;
}

void CheckTutorialColumns(const LevelBoard& board, std::vector<std::string>& faults) {
    std::map<int, int> throws;
    for (int column : kTutorialTapColumns) throws[column] += 1;
    for (const auto& [column, count] : throws) {
        if (column >= board.cols) {
            faults.push_back("the throw tutorial throws into column " + std::to_string(column) + ", which this " +
                             std::to_string(board.cols) + "-column board lacks");
            continue;
        }
        const int free = ThrowableCells(board, column);
        if (free < count) {
            faults.push_back("the throw tutorial throws " + std::to_string(count) + " seeds into column " +
                             std::to_string(column) + ", which has room for " + std::to_string(free));
        }
    }
}

}  // namespace

std::optional<LevelBoard> ReadLevelBoard(std::string_view text, std::string_view fileName,
                                         std::vector<std::string>& faults) {
    std::string error;
    if (!GridLevel::ValidateLevelText(text, fileName, error)) {
        faults.push_back(WithoutFilePrefix(error, "Level file", fileName));
        return std::nullopt;
    }
    const json doc = json::parse(text);
    const json& round = doc["GridStateLevels"][0];
    LevelBoard board;
    board.rows = doc["RowCount"].get<int>();
    board.cols = doc["ColCount"].get<int>();
    board.states = Ints(round["RoundGridVals_0"]);
    board.seeds = Ints(round["RoundGridVals_1"]);
    board.shapes = Ints(round["RoundGridVals_2"]);
    board.hand = Ints(round["RoundGridVals_3"]);
    return board;
}

void CheckBoard(const LevelBoard& board, std::vector<std::string>& faults) {
    if (board.rows > kMaxBoardSide || board.cols > kMaxBoardSide) {
        faults.push_back("the board is " + std::to_string(board.rows) + " rows × " + std::to_string(board.cols) +
                         " columns; boards are at most " + std::to_string(kMaxBoardSide) + " × " +
                         std::to_string(kMaxBoardSide));
    }
    if (!HasRoomForAShape(board)) {
        faults.emplace_back(
            "no two neighbouring cells can hold seeds (Normal, Bubble, glass): no shape can ever be "
            "traced on this board");
    }
    const std::size_t cells = static_cast<std::size_t>(board.rows * board.cols);
    ExactLength(board.states.size(), cells, "RoundGridVals_0", faults);
    ExactLength(board.seeds.size(), cells, "RoundGridVals_1", faults);
    for (std::size_t k = 0; k < cells; ++k) {
        const int seed = board.seeds[k];
        const int cell = static_cast<int>(k);
        if (seed < 0 || seed > 4) {
            faults.push_back("\"RoundGridVals_1\" entry " + std::to_string(k) + " is " + std::to_string(seed) +
                             ": a starting seed is 1 to 4 (a colour) or 0 (none)");
        } else if (seed > 0 && !XManager::IsSeedDropAvailable(board.states[k])) {
            faults.push_back("a seed starts at " + CellName(board, cell) + ", a " + StateName(board.states[k]) +
                             " cell, which cannot hold one");
        }
    }
}

ReachBound TargetReach(const LevelBoard& board, const RecordFacts& record) {
    // Each move captures one traced shape of at most five cells. A traced cell scores its seed, or
    // pops a bubble (the seed stays, two moves come back), or weakens glass of strength 2 or 3
    // (the seed stays). All glass must break, and a broken glass seed scores for its own colour, so
    // at least max(target, glass of that colour) seeds of each colour are scored, plus one more
    // traced cell for every strength a glass has above 1. At best every bubble is popped for its
    // two moves, at the cost of the cell that pops it.
    std::array<int, 4> glassPerColour{};
    int extraGlassHits = 0;
    int bubbles = 0;
    const std::size_t cells = static_cast<std::size_t>(board.rows * board.cols);
    for (std::size_t k = 0; k < cells; ++k) {
        const int state = board.states[k];
        if (state == XManager::Bubble) ++bubbles;
        if (XManager::IsIceBlock(state)) {
            glassPerColour[static_cast<std::size_t>(board.seeds[k] - 1)] += 1;
            extraGlassHits += state - XManager::Glass_01;
        }
    }
    ReachBound bound;
    for (std::size_t c = 0; c < 4; ++c) bound.cellsNeeded += std::max(record.colourTargets[c], glassPerColour[c]);
    bound.cellsNeeded += extraGlassHits;
    bound.cellsAtMost = kMaxCellsPerMove * (record.swipeCount + kMovesPerBubble * bubbles) - bubbles;
    return bound;
}

void CheckBoardAgainstRecord(const LevelBoard& board, const RecordFacts& record, std::vector<std::string>& faults) {
    std::map<int, std::vector<int>> seedColours, handColours;
    const std::size_t cells = static_cast<std::size_t>(board.rows * board.cols);
    bool hasGlass = false;
    for (std::size_t k = 0; k < cells; ++k) {
        if (board.seeds[k] >= 1 && board.seeds[k] <= 4) seedColours[board.seeds[k] - 1].push_back(static_cast<int>(k));
        hasGlass = hasGlass || XManager::IsIceBlock(board.states[k]);
    }
    for (std::size_t i = 0; i < board.hand.size(); ++i) handColours[board.hand[i]].push_back(static_cast<int>(i));
    ColoursOutsideRecord(seedColours, record, "starting seeds (\"RoundGridVals_1\")", faults);
    ColoursOutsideRecord(handColours, record, "the first seeds in hand (\"RoundGridVals_3\")", faults);

    for (std::size_t i = 0; i < board.shapes.size() && i < 10; ++i) {
        const std::string name = ShapeName(board.shapes[i]);
        const auto& excluded = record.shapesNOTToInclude;
        if (std::find(excluded.begin(), excluded.end(), name) != excluded.end()) {
            faults.push_back("starting target " + std::to_string(i) + " (\"RoundGridVals_2\") is " + name +
                             ", which the record's \"shapesNOTToInclude\" excludes");
        }
    }

    const bool anyTarget =
        std::any_of(record.colourTargets.begin(), record.colourTargets.end(), [](int t) { return t > 0; });
    if (!anyTarget && !hasGlass) faults.emplace_back("no colour target and no glass: the level has nothing to win");
    const ReachBound reach = TargetReach(board, record);
    if (reach.cellsNeeded > reach.cellsAtMost) {
        faults.push_back("the targets cannot be met: the colour targets and the glass need " +
                         std::to_string(reach.cellsNeeded) + " traced cells, but " + std::to_string(record.swipeCount) +
                         " moves (with the bubbles' extra moves) trace at most " + std::to_string(reach.cellsAtMost));
    }
    if (record.worldID == 0 && record.levelID == 1) CheckTutorialColumns(board, faults);
}

void CheckSegments(std::string_view text, std::string_view fileName, const LevelBoard& board,
                   std::vector<std::string>& faults) {
    const int cells = board.rows * board.cols;
    std::string error;
    if (!GridLevel::ValidateSegmentText(text, fileName, cells, error)) {
        faults.push_back(WithoutFilePrefix(error, "Segment file", fileName));
        return;
    }
    const std::vector<int> values = Ints(json::parse(text)["Round1Segments"]);
    ExactLength(values.size(), static_cast<std::size_t>(cells), "Round1Segments", faults);
    for (int k = 0; k < cells; ++k) {
        const int value = values[static_cast<std::size_t>(k)];
        const int state = board.states[static_cast<std::size_t>(k)];
        if (value > 0 && !XManager::IsSeedDropAvailable(state)) {
            faults.push_back("segment value " + std::to_string(value) + " at " + CellName(board, k) + ", a " +
                             StateName(state) + " cell: only cells that hold seeds (Normal, Bubble, glass) " +
                             "belong to a segment");
        }
    }
}

}  // namespace tamo::levels
