/*
 * Reads a level's JSON and its segment list, checks both, and hands the contents out as grids and
 * lists. SetJson comes first and keeps the parsed level; LoadLevelGrid then sets the board size
 * and makes the state and cell grids, which LoadSegments and the column searches rely on. The
 * loaders read values without further checks, because validation has already settled their types,
 * counts and ranges. Files list the top row first while the grids have row 0 at the bottom, so
 * each loader flips the rows.
 */
#include "board/GridLevel.h"

#include "board/GridCell.h"
#include "board/LevelStat.h"
#include "board/XManager.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

using nlohmann::json;

namespace {

// Big enough for any board a screen can show; keeps a mistyped size from making millions of cells.
constexpr int kMaxSide = 64;

std::optional<std::string> LoadResourceText(const std::string& path) { return platform::Resources::LoadText(path); }

// Checks that the key holds a list of integers with at least `atLeast` entries. A longer list is
// accepted, but its extra entries must be integers too, so a later conversion of the whole list
// cannot throw.
bool IntArray(const json& object, const char* key, std::size_t atLeast, std::string& fault) {
    auto it = object.find(key);
    if (it == object.end()) {
        fault = std::string("missing key \"") + key + "\"";
        return false;
    }
    if (!it->is_array()) {
        fault = std::string("\"") + key + "\" is not a list";
        return false;
    }
    if (it->size() < atLeast) {
        fault = std::string("\"") + key + "\" has " + std::to_string(it->size()) + " entries, needs at least " +
                std::to_string(atLeast);
        return false;
    }
    for (std::size_t k = 0; k < it->size(); ++k) {
        if (!(*it)[k].is_number_integer()) {
            fault = std::string("\"") + key + "\" entry " + std::to_string(k) + " is not an integer";
            return false;
        }
    }
    return true;
}

bool SizeKey(const json& doc, const char* key, int& out, std::string& fault) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        fault = std::string("missing key \"") + key + "\"";
        return false;
    }
    if (!it->is_number_integer()) {
        fault = std::string("\"") + key + "\" is not an integer";
        return false;
    }
    // Read as a wide integer before the range check: 4294967301 cast straight to a 32-bit int
    // would turn into 5 and pass.
    const long long value = it->get<long long>();
    if (value < 1 || value > kMaxSide) {
        fault =
            std::string("\"") + key + "\" is " + std::to_string(value) + ", must be 1 to " + std::to_string(kMaxSide);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Looks at the first `count` entries only and does not check the length, so IntArray has to accept
// the list beforehand.
bool ValuesInRange(const json& list, std::size_t count, int lo, int hi, const char* key, const char* what,
                   std::string& fault) {
    for (std::size_t k = 0; k < count; ++k) {
        const long long v = list[k].get<long long>();
        if (v < lo || v > hi) {
            fault = std::string("\"") + key + "\" entry " + std::to_string(k) + " is " + std::to_string(v) + ", not " +
                    what;
            return false;
        }
    }
    return true;
}

// The whole check of a parsed level file; `fault` says what is wrong.
bool CheckLevel(const json& doc, std::string& fault) {
    if (!doc.is_object()) {
        fault = "is not a JSON object";
        return false;
    }
    int rows = 0, cols = 0;
    // The sizes are checked first because their product is the number of entries the two cell
    // lists must have.
    if (!SizeKey(doc, "RowCount", rows, fault) || !SizeKey(doc, "ColCount", cols, fault)) return false;
    auto levels = doc.find("GridStateLevels");
    if (levels == doc.end()) {
        fault = "missing key \"GridStateLevels\"";
        return false;
    }
    if (!levels->is_array() || levels->empty() || !(*levels)[0].is_object()) {
        fault = "\"GridStateLevels\" must be a list whose first entry is an object";
        return false;
    }
    // Only the first entry of the list is checked, and it is also the only one Round reads.
    const json& round = (*levels)[0];
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    // The cell lists need one entry per cell, 48 for a board of 8 rows and 6 columns; the shape
    // and colour lists need ten whatever the size.
    if (!IntArray(round, "RoundGridVals_0", cells, fault) || !IntArray(round, "RoundGridVals_1", cells, fault) ||
        !IntArray(round, "RoundGridVals_2", 10, fault) || !IntArray(round, "RoundGridVals_3", 10, fault)) {
        return false;
    }
    const json& states = round["RoundGridVals_0"];
    const json& seeds = round["RoundGridVals_1"];
    if (!ValuesInRange(states, cells, 0, XManager::kStateCount - 1, "RoundGridVals_0", "a cell state (0 to 9)",
                       fault) ||
        !ValuesInRange(round["RoundGridVals_2"], 10, 0, 6, "RoundGridVals_2", "a shape number (0 to 6)", fault) ||
        !ValuesInRange(round["RoundGridVals_3"], 10, 0, 3, "RoundGridVals_3", "a colour number (0 to 3)", fault)) {
        return false;
    }
    for (std::size_t k = 0; k < cells; ++k) {
        const int state = states[k].get<int>();
        const long long seed = seeds[k].get<long long>();
        // The seed value matters here because LoadLevelGrid uses it, less one, as an index into
        // four counters; a 0 or a 5 on such a cell would fall outside them. Other cells may hold
        // any integer.
        if (XManager::IsIceBlock(state) && (seed < 1 || seed > 4)) {
            fault = "glass cell " + std::to_string(k) + " (\"RoundGridVals_0\" entry " + std::to_string(k) +
                    ") has no seed colour: \"RoundGridVals_1\" entry is " + std::to_string(seed) + ", must be 1 to 4";
            return false;
        }
    }
    return true;
}

// Only the type and number of the segment values are checked; their range is left open.
bool CheckSegments(const json& doc, std::size_t cells, std::string& fault) {
    if (!doc.is_object()) {
        fault = "is not a JSON object";
        return false;
    }
    return IntArray(doc, "Round1Segments", cells, fault);
}

std::string Quote(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

std::string GridLevel::LevelPath(int world, int level) {
    return "GridLevels/World" + std::to_string(world) + "/Level_" + std::to_string(world) + "_" + std::to_string(level);
}

std::string GridLevel::SegmentPath(int world, int level) {
    return "Segments/World" + std::to_string(world) + "/Level_" + std::to_string(world) + "_" + std::to_string(level);
}

// Writes to `error` only on failure. The file name serves the message alone, and nothing is opened
// here.
bool GridLevel::ValidateLevelText(std::string_view text, std::string_view fileName, std::string& error) {
    // Parsing without exceptions gives a discarded value for broken text, so a bad file ends in a
    // message and not a throw.
    const json doc = json::parse(text, nullptr, false);
    std::string fault;
    if (doc.is_discarded()) {
        fault = "is not valid JSON";
    } else if (CheckLevel(doc, fault)) {
        return true;
    }
    error = "Level file " + Quote(fileName) + ": " + fault;
    return false;
}

// The cell count comes from the caller, so the level has to be read before its segments can be
// checked.
bool GridLevel::ValidateSegmentText(std::string_view text, std::string_view fileName, int cellCount,
                                    std::string& error) {
    const json doc = json::parse(text, nullptr, false);
    std::string fault;
    if (doc.is_discarded()) {
        fault = "is not valid JSON";
    } else if (CheckSegments(doc, static_cast<std::size_t>(cellCount), fault)) {
        return true;
    }
    error = "Segment file " + Quote(fileName) + ": " + fault;
    return false;
}

// Takes effect at the next SetJson; a level that is already loaded stays as it is. The names stand
// in for the resource paths in messages.
void GridLevel::UseLevelTexts(std::string levelText, std::string segmentText, std::string levelName,
                              std::string segmentName) {
    levelTextOverride_ = std::move(levelText);
    segmentTextOverride_ = std::move(segmentText);
    levelNameOverride_ = std::move(levelName);
    segmentNameOverride_ = std::move(segmentName);
}

// The names can stay, since SetJson reads them only while a level text is set.
void GridLevel::ClearLevelTexts() {
    levelTextOverride_.reset();
    segmentTextOverride_.reset();
}

// Records and logs the message, and returns false so that a caller can report and leave in one
// statement.
bool GridLevel::Fail(std::string message) {
    lastError_ = std::move(message);
    platform::Log::Error(lastError_);
    return false;
}

bool GridLevel::SetJson(const std::string& levelID, LevelStat& lvl) {
    (void)levelID;  // the paths come from the level's world and level numbers
    lastError_.clear();
    // The level text alone decides the source for both files, so a given level is never paired
    // with a segment file from the resources.
    const bool fromFiles = levelTextOverride_.has_value();
    levelFileName_ = fromFiles ? levelNameOverride_ : LevelPath(lvl.worldID, lvl.levelID);
    const std::string segmentName = fromFiles ? segmentNameOverride_ : SegmentPath(lvl.worldID, lvl.levelID);

    std::optional<std::string> level = fromFiles ? levelTextOverride_ : LoadResourceText(levelFileName_);
    if (!level) {
        // Drops the previous level, so the loaders cannot go on serving old data after this
        // failure.
        jsonString.reset();
        itemData = json();
        return Fail("Level file " + Quote(levelFileName_) + " not found: the board is not built");
    }
    std::string error;
    if (!ValidateLevelText(*level, levelFileName_, error)) {
        jsonString.reset();
        itemData = json();
        return Fail(error + ": the board is not built");
    }
    jsonString = std::move(level);
    // This parse may throw on bad text, but the same text has just passed validation.
    itemData = json::parse(*jsonString);

    std::optional<std::string> segments = fromFiles ? segmentTextOverride_ : LoadResourceText(segmentName);
    if (!segments) return Fail("Segment file " + Quote(segmentName) + " not found: the board is not built");
    // Safe to multiply as ints: both sides are at most kMaxSide, so the product is at most 64 * 64
    // = 4096.
    const int cells = itemData["RowCount"].get<int>() * itemData["ColCount"].get<int>();
    if (!ValidateSegmentText(*segments, segmentName, cells, error)) return Fail(error + ": the board is not built");
    levelSegments.Round1Segments = json::parse(*segments)["Round1Segments"].get<std::vector<int>>();
    return true;
}

const json& GridLevel::Round() const { return itemData["GridStateLevels"][0]; }

// Needs a successful SetJson before it. Besides sizing the grids, it counts bubbles and glass and
// writes the totals into the level's first round.
bool GridLevel::LoadLevelGrid(LevelStat& lvl) {
    if (!jsonString) return Fail("Level file " + Quote(levelFileName_) + " is not loaded: the board is not built");
    RowCount = itemData["RowCount"].get<int>();
    ColCount = itemData["ColCount"].get<int>();
    array2Da = Grid2D<int>(RowCount, ColCount, 0);
    // The pointers start out null; until cells are put in, FindCell returns null and the column
    // search uses the loaded codes.
    gridCell2D = Grid2D<GridCell*>(RowCount, ColCount, nullptr);
    std::array<int, 4> glassPerColour{};
    int bubbles = 0, glass = 0;
    const json& states = Round()["RoundGridVals_0"];
    const json& seeds = Round()["RoundGridVals_1"];
    for (int k = 0; k < RowCount * ColCount; ++k) {
        // Flips the file's order: with 8 rows and 6 columns, entry 13 lies in the file's third
        // line, so it goes to row 8 - 1 - 2 = 5, column 1.
        const int row = RowCount - 1 - k / ColCount;
        const int column = k % ColCount;
        const int code = states[static_cast<std::size_t>(k)].get<int>();
        array2Da(row, column) = code;
        if (code == XManager::Bubble) bubbles += 1;
        if (XManager::IsIceBlock(code)) {
            // Seed colours run from 1 to 4 in the file and the counters from 0 to 3, so a seed of
            // 3 adds to counter 2.
            glassPerColour[static_cast<std::size_t>(seeds[static_cast<std::size_t>(k)].get<int>() - 1)] += 1;
            glass += 1;
        }
    }
    // The counters need a round to live in, so a level without one is given an empty first round.
    if (lvl.rounds.empty()) lvl.rounds.emplace_back();
    auto& first = lvl.rounds[0];
    first.numberOfBubblesToPop = bubbles;
    first.hasBubbles = bubbles > 0;
    first.numberOfGlass = glass;
    first.numberOfGlassPerColours = glassPerColour;
    first.hasGlass = glass > 0;
    return true;
}

// Uses the size set by LoadLevelGrid, so it has to run after it. With no level loaded the grid is
// left all zeros.
void GridLevel::LoadSegments() {
    segmentArray = Grid2D<int>(RowCount, ColCount, 0);
    if (!jsonString) return;
    const auto& values = levelSegments.Round1Segments;
    // The second bound keeps the read inside the list when it is shorter than the board; cells
    // beyond it stay 0.
    for (int k = 0; k < RowCount * ColCount && k < static_cast<int>(values.size()); ++k) {
        segmentArray(RowCount - 1 - k / ColCount, k % ColCount) = values[static_cast<std::size_t>(k)];
    }
}

// Takes the size from the level data itself, so it does not depend on LoadLevelGrid. With no level
// loaded the caller gets an empty grid.
void GridLevel::LoadSeedGrid(Grid2D<int>& seedCols) {
    if (!jsonString) {
        seedCols = Grid2D<int>();
        return;
    }
    RowCount = itemData["RowCount"].get<int>();
    ColCount = itemData["ColCount"].get<int>();
    seedCols = Grid2D<int>(RowCount, ColCount, -1);
    const json& seeds = Round()["RoundGridVals_1"];
    for (int k = 0; k < RowCount * ColCount; ++k) {
        // Shifts colours to start at 0: a file value of 1 becomes 0, and a file value of 0 becomes
        // -1.
        seedCols(RowCount - 1 - k / ColCount, k % ColCount) = seeds[static_cast<std::size_t>(k)].get<int>() - 1;
    }
}

// The array has a fixed size, so with no level loaded the caller still gets ten zeros. A longer
// list in the file is read only up to its tenth entry.
void GridLevel::LoadStartingShapes(std::array<int, 10>& shapeOrder) {
    shapeOrder.fill(0);
    if (!jsonString) return;
    const json& shapes = Round()["RoundGridVals_2"];
    for (std::size_t i = 0; i < shapeOrder.size(); ++i) shapeOrder[i] = shapes[i].get<int>();
}

// Unlike the shapes, the result is an empty list when no level is loaded, so callers should check
// its size before indexing.
void GridLevel::LoadStartingSeeds(std::vector<int>& seedOrder) {
    seedOrder.clear();
    if (!jsonString) return;
    const json& colours = Round()["RoundGridVals_3"];
    for (std::size_t i = 0; i < 10; ++i) seedOrder.push_back(colours[i].get<int>());
}

// Null means either a position outside the grid or a place with no cell set yet.
GridCell* GridLevel::FindCell(int row, int colum) const {
    if (!gridCell2D.Contains(row, colum)) return nullptr;
    return gridCell2D(row, colum);
}

bool GridLevel::CheckHasBlockInCol(int col) const { return FindHighestBlockInCol(col) >= 0; }

// Searches from the top row down, so the first hit is the highest: with blocks in rows 2 and 5 the
// result is 5. Returns -1 for a column outside the grid or one with no block, which
// CheckHasBlockInCol relies on.
int GridLevel::FindHighestBlockInCol(int col) const {
    if (col < 0 || col >= array2Da.cols()) return -1;
    for (int row = array2Da.rows() - 1; row >= 0; --row) {
        // The live state of the cell: glass breaks and cells are hidden during play.
        const GridCell* cell = FindCell(row, col);
        const int state = cell ? cell->gridState : array2Da(row, col);
        if (XManager::CannotPassThroughCell(state)) return row;
    }
    return -1;
}

// Takes the column first, the reverse of FindCell. A position outside the grid gives 0, the same
// value as an unfilled cell.
int GridLevel::_LevelSegmentVal(int col, int row) const {
    if (!segmentArray.Contains(row, col)) return 0;
    return segmentArray(row, col);
}
