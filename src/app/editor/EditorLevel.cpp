/*
 * Holds one level while it is edited: the board, a segment value per cell, and the level's record.
 * A new level starts from built-in values, and Load lays over them whatever files are there. The
 * setters check first and return the reason when they refuse, leaving the level as it was;
 * changing the colours or shapes also refits the first targets and the first seeds in hand. Check
 * writes the level out as file text and puts that text through the rules for level files. On the
 * board a seed is stored as its colour plus one, with 0 for none, while the setters take -1 to 3.
 */
#include "app/editor/EditorLevel.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/levels/LevelGenerator.h"
#include "board/GridLevel.h"
#include "board/XManager.h"
#include "platform/resources/ResourceFile.h"
#include "progress/LevelRecords.h"
#include "round/ShapeManager.h"

namespace tamo::editor {
namespace {

using nlohmann::json;

// The game reads at least ten first targets and ten first seeds in hand.
constexpr std::size_t kFirstDraws = 10;

// The position in the list is the state's number, both ways: StateByName returns it and StateLabel
// looks it up. The order must therefore follow XManager's numbering.
const std::array<const char*, XManager::kStateCount> kStateNames{
    "normal", "bubble", "empty", "block", "glass1", "glass2", "glass3", "rotation", "slideleft", "slideright"};
// Indexed by colour number in the same way, so "blue" is 1.
const std::array<const char*, 4> kColourNames{"red", "blue", "purple", "turquoise"};

std::string Number(int value) { return std::to_string(value); }

// "a block cell", "an empty cell".
std::string ACell(int state) {
    const std::string label = StateLabel(state);
    return (label.find_first_of("aeiou") == 0 ? "an " : "a ") + label + " cell";
}

// A file that is there must be read whole; one that is not gives none without a fault.
EditFault ReadIfThere(const std::filesystem::path& path, std::optional<std::string>& text) {
    // A missing file leaves text empty and is no fault, which is how Load tells a new level from
    // one it cannot read.
    platform::ResourceRead read = platform::ResourceFile::ReadOne(path, false);
    if (read.outcome == platform::ResourceRead::Outcome::Missing) return std::nullopt;
    if (read.outcome != platform::ResourceRead::Outcome::Found)
        return path.string() + " " + platform::ResourceFile::Problem(read.outcome);
    text = std::move(read.content);
    return std::nullopt;
}

// Two faults come out as "first; second", and an empty list as empty text.
std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += (text.empty() ? "" : "; ") + fault;
    return text;
}

}  // namespace

std::optional<int> StateByName(const std::string& name) {
    const auto it = std::find(kStateNames.begin(), kStateNames.end(), name);
    if (it == kStateNames.end()) return std::nullopt;
    return static_cast<int>(it - kStateNames.begin());
}

std::string StateLabel(int state) {
    // A number outside the list is shown as it is, so a message can still name a state that does
    // not exist.
    return state >= 0 && state < XManager::kStateCount ? kStateNames[static_cast<std::size_t>(state)] : Number(state);
}

std::optional<int> ColourByName(const std::string& name) {
    // No seed is a valid answer, -1, and differs from the empty result for an unknown name.
    if (name == "none") return -1;
    const auto it = std::find(kColourNames.begin(), kColourNames.end(), name);
    if (it == kColourNames.end()) return std::nullopt;
    return static_cast<int>(it - kColourNames.begin());
}

EditorLevel::EditorLevel(int world, int level) {
    record_.worldID = world;
    record_.levelID = level;
    // Levels are numbered through all worlds from 1: with eight levels to a world, world 2, level
    // 3 becomes 2 × 8 + 3 + 1 = 20.
    record_.actualLvlID = world * LevelRecords::kLevelsPerWorld + level + 1;
    record_.hasColour = {true, true, true, false};
    record_.swipeCount = 20;
    record_.colourTargets = {6, 6, 6, 0};
    // Resize carries over the cells that the old and new boards share; with no rows there are
    // none, and it does not read the still empty lists.
    board_.rows = 0;
    Resize(7, 6);
    // Comes after the colours are set, because the hand is filled from the colours dealt.
    FitHandAndTargets();
}

EditFault EditorLevel::Load(const std::string& dataDir, int world, int level, EditorLevel& into) {
    const std::filesystem::path root(dataDir);
    std::optional<std::string> levelText, segmentText, recordsText;
    // All three files are read before a fault is looked at; if several fail, the first in this
    // order is reported.
    for (auto fault : {ReadIfThere(root / (GridLevel::LevelPath(world, level) + ".json"), levelText),
                       ReadIfThere(root / (GridLevel::SegmentPath(world, level) + ".json"), segmentText),
                       ReadIfThere(root / "levels.json", recordsText)}) {
        if (fault) return fault;
    }
    // Everything is gathered in a separate level and moved over at the very end, so a fault on the
    // way leaves the caller's level untouched.
    EditorLevel loaded(world, level);
    std::vector<std::string> faults;
    if (recordsText) {
        const LevelRecords all = LevelRecords::Parse(*recordsText);
        const auto& records = all.World(world);
        const auto record = std::find_if(records.begin(), records.end(),
                                         [&](const json& r) { return r.value("levelID", -1) == level; });
        // A level without a record in levels.json keeps the starting one set by the constructor.
        if (record != records.end()) {
            const auto facts = levels::ReadRecord(*record, faults);
            if (!facts) return "the record of level " + loaded.name() + " in levels.json: " + Joined(faults);
            loaded.record_ = *facts;
            // A record that names no difficulty counts as 0, easy.
            loaded.difficulty_ = record->value("difficulty", 0);
        }
    }
    if (levelText) {
        const auto board = levels::ReadLevelBoard(*levelText, GridLevel::LevelPath(world, level), faults);
        if (!board) return "the level file: " + Joined(faults);
        loaded.board_ = *board;
        // Sized to the board just read, and before the segment file is looked at, since that file
        // is measured against this length. Without a level file the starting board of 7 × 6 = 42
        // cells is the measure.
        loaded.segments_.assign(board->states.size(), 0);
    }
    if (segmentText) {
        // The last argument turns exceptions off: text that is not JSON gives a discarded value,
        // which is no object and ends in the fault below.
        const json segments = json::parse(*segmentText, nullptr, false);
        const json* values = segments.is_object() ? &segments["Round1Segments"] : nullptr;
        if (!values || !values->is_array() || values->size() != loaded.segments_.size())
            return "the segment file does not give one number per cell of the board";
        for (std::size_t k = 0; k < values->size(); ++k) {
            // Even 2.0 is refused, because it is stored as a floating-point number and not as an
            // integer.
            if (!(*values)[k].is_number_integer()) return "the segment file holds a value that is not a whole number";
            loaded.segments_[k] = (*values)[k].get<int>();
        }
    }
    into = std::move(loaded);
    return std::nullopt;
}

// Keeps what lies in both sizes, counted from the bottom left. From 7 × 6 to 5 × 8, rows 0 to 4
// and columns 0 to 5 stay, the two upper rows are lost and the two new columns are normal cells
// without seed or segment.
EditFault EditorLevel::Resize(int rows, int cols) {
    if (rows < kMinSide || cols < kMinSide || rows > levels::kMaxBoardSide || cols > levels::kMaxBoardSide) {
        return "a board is " + Number(kMinSide) + " to " + Number(levels::kMaxBoardSide) + " rows and columns, not " +
               Number(rows) + " × " + Number(cols);
    }
    // Copied whole so that the first targets and the hand come along; only the size and the cells
    // are replaced.
    levels::LevelBoard resized = board_;
    resized.rows = rows;
    resized.cols = cols;
    const auto cells = static_cast<std::size_t>(rows * cols);
    resized.states.assign(cells, XManager::Normal);
    resized.seeds.assign(cells, 0);
    std::vector<int> segments(cells, 0);
    for (int row = 0; row < std::min(rows, board_.rows); ++row) {
        for (int col = 0; col < std::min(cols, board_.cols); ++col) {
            // A cell's number depends on the board's width, so the target is worked out with the
            // new size while the values are still read with the old one.
            const auto to = static_cast<std::size_t>(resized.Index(row, col));
            resized.states[to] = State(row, col);
            resized.seeds[to] = board_.seeds[Cell(row, col)];
            segments[to] = Segment(row, col);
        }
    }
    board_ = std::move(resized);
    segments_ = std::move(segments);
    return std::nullopt;
}

// Empties the cells only; the size, the hand, the first targets and the record stay.
void EditorLevel::Clear() {
    std::fill(board_.states.begin(), board_.states.end(), XManager::Normal);
    std::fill(board_.seeds.begin(), board_.seeds.end(), 0);
    std::fill(segments_.begin(), segments_.end(), 0);
}

// The cell setters ask this before they turn row and column into an index, as a column too large
// could otherwise land in another row.
EditFault EditorLevel::CellFault(int row, int col) const {
    if (row >= 0 && col >= 0 && row < board_.rows && col < board_.cols) return std::nullopt;
    return "row " + Number(row) + ", column " + Number(col) + " is off the board (" + Number(board_.rows) + " rows × " +
           Number(board_.cols) + " columns, counted from 0 at the bottom left)";
}

EditFault EditorLevel::SetState(int row, int col, int state) {
    if (auto fault = CellFault(row, col)) return fault;
    if (state < 0 || state >= XManager::kStateCount) return "there is no cell state " + Number(state);
    const std::size_t k = Cell(row, col);
    board_.states[k] = state;
    // Glass always holds a seed: painted over a cell without one, it freezes the first colour dealt.
    if (XManager::IsIceBlock(state) && board_.seeds[k] == 0) {
        const auto& dealt = record_.hasColour;
        // With blue and purple dealt, the first flag that is on stands at 1, so 2 is stored, a
        // blue seed. SetColour refuses to turn off the last colour, so it leaves one to find.
        board_.seeds[k] = static_cast<int>(std::find(dealt.begin(), dealt.end(), true) - dealt.begin()) + 1;
    }
    // A state that takes no seeds loses its seed and its segment value together, which keeps the
    // cell within what SetSeed and SetSegment would accept.
    if (!XManager::IsSeedDropAvailable(state)) {
        board_.seeds[k] = 0;
        segments_[k] = 0;
    }
    return std::nullopt;
}

EditFault EditorLevel::SetSeed(int row, int col, int colour) {
    if (auto fault = CellFault(row, col)) return fault;
    if (colour < -1 || colour > 3) return "there is no colour " + Number(colour);
    const std::size_t k = Cell(row, col);
    // Only putting a seed down needs a fitting cell; -1, which takes the seed away, is accepted
    // anywhere on the board.
    if (colour >= 0 && !XManager::IsSeedDropAvailable(board_.states[k])) {
        return ACell(board_.states[k]) + " (row " + Number(row) + ", column " + Number(col) + ") cannot hold a seed";
    }
    // Turquoise, colour 3, is stored as 4, and -1 becomes 0, no seed.
    board_.seeds[k] = colour + 1;
    return std::nullopt;
}

EditFault EditorLevel::SetSegment(int row, int col, int value) {
    if (auto fault = CellFault(row, col)) return fault;
    if (value < 0 || value > 2)
        return "a segment value is 0 (none), 1 (in a segment) or 2 (opens it), not " + Number(value);
    const std::size_t k = Cell(row, col);
    // Setting 0 is accepted on cells of every state, so a segment value can always be taken away.
    if (value > 0 && !XManager::IsSeedDropAvailable(board_.states[k])) {
        return ACell(board_.states[k]) + " (row " + Number(row) + ", column " + Number(col) +
               ") holds no seeds, so it belongs to no segment";
    }
    segments_[k] = value;
    return std::nullopt;
}

EditFault EditorLevel::SetMoves(int moves) {
    if (moves < 1 || moves > 99) return "moves are 1 to 99, not " + Number(moves);
    record_.swipeCount = moves;
    return std::nullopt;
}

EditFault EditorLevel::SetTarget(int colour, int seeds) {
    if (colour < 0 || colour > 3) return "there is no colour " + Number(colour);
    if (seeds < 0 || seeds > 99) return "a target is 0 to 99 seeds, not " + Number(seeds);
    // A target of 0 is accepted for a colour that is not dealt, which is the value SetColour gives
    // it when the colour is turned off.
    if (seeds > 0 && !record_.hasColour[static_cast<std::size_t>(colour)]) {
        return std::string(kColourNames[static_cast<std::size_t>(colour)]) +
               " is not dealt in this level: turn the colour on first";
    }
    record_.colourTargets[static_cast<std::size_t>(colour)] = seeds;
    return std::nullopt;
}

EditFault EditorLevel::SetColour(int colour, bool dealt) {
    if (colour < 0 || colour > 3) return "there is no colour " + Number(colour);
    // The change is tried on a copy, so refusing to turn off the last colour leaves the record as
    // it was.
    auto flags = record_.hasColour;
    flags[static_cast<std::size_t>(colour)] = dealt;
    if (std::none_of(flags.begin(), flags.end(), [](bool on) { return on; }))
        return "a level deals at least one colour";
    record_.hasColour = flags;
    // A statue of a colour that never comes could never be filled.
    if (!dealt) record_.colourTargets[static_cast<std::size_t>(colour)] = 0;
    // Seeds in hand of a colour just turned off are replaced here. A colour just turned on pushes
    // none out, since entries that are still dealt stay.
    FitHandAndTargets();
    return std::nullopt;
}

bool EditorLevel::Excluded(const std::string& shape) const {
    const auto& excluded = record_.shapesNOTToInclude;
    return std::find(excluded.begin(), excluded.end(), shape) != excluded.end();
}

EditFault EditorLevel::SetExcluded(const std::string& shape, bool excluded) {
    const auto& names = ShapeManager::ShapeNames;
    if (std::find(names.begin(), names.end(), shape) == names.end())
        return "\"" + shape + "\" is no shape (Square, Z, Line, L, Corner, Dash, 3Line)";
    auto list = record_.shapesNOTToInclude;
    // Removed first and added back only if wanted, so excluding a shape twice does not list it
    // twice.
    std::erase(list, shape);
    if (excluded) list.push_back(shape);
    // Tested on the copy before it is stored, because FitHandAndTargets needs at least one shape
    // to choose from.
    if (AllowedShapes(list).empty()) return "a level draws at least one shape";
    // Kept in the shapes' own order, so the record reads the same however it was clicked together.
    std::sort(list.begin(), list.end(), [&](const std::string& a, const std::string& b) {
        return std::find(names.begin(), names.end(), a) < std::find(names.begin(), names.end(), b);
    });
    record_.shapesNOTToInclude = std::move(list);
    FitHandAndTargets();
    return std::nullopt;
}

EditFault EditorLevel::SetDifficulty(int difficulty) {
    if (difficulty < 0 || difficulty > 2)
        return "difficulty is 0 (easy), 1 (medium) or 2 (hard), not " + Number(difficulty);
    difficulty_ = difficulty;
    return std::nullopt;
}

// Needs at least one allowed shape and one dealt colour, as it divides by the number of each;
// SetColour and SetExcluded refuse changes that would leave none.
void EditorLevel::FitHandAndTargets() {
    const std::vector<int> shapes = AllowedShapes(record_.shapesNOTToInclude);
    std::vector<int> colours;
    for (int c = 0; c < 4; ++c) {
        if (record_.hasColour[static_cast<std::size_t>(c)]) colours.push_back(c);
    }
    // Lists shorter than ten are filled up with -1, which is neither a shape nor a colour and so
    // is replaced below. Longer lists keep their length.
    board_.shapes.resize(std::max(board_.shapes.size(), kFirstDraws), -1);
    board_.hand.resize(std::max(board_.hand.size(), kFirstDraws), -1);
    // Entries the level still deals stay; the others go round what it deals.
    for (std::size_t i = 0; i < board_.shapes.size(); ++i) {
        if (std::find(shapes.begin(), shapes.end(), board_.shapes[i]) == shapes.end())
            board_.shapes[i] = shapes[i % shapes.size()];
    }
    // The entry's position picks the replacement. With blue turned off, the hand 0 1 2 0 1 2 0 1 2
    // 0 has colours 0 and 2 left to choose from: entries 1 and 7 become 2 and entry 4 becomes 0,
    // giving 0 2 2 0 0 2 0 2 2 0.
    for (std::size_t i = 0; i < board_.hand.size(); ++i) {
        if (std::find(colours.begin(), colours.end(), board_.hand[i]) == colours.end())
            board_.hand[i] = colours[i % colours.size()];
    }
}

std::string EditorLevel::LevelText() const { return LevelFileText(board_); }
std::string EditorLevel::SegmentText() const { return SegmentFileText(board_, segments_); }
// The namespace is written out because the method's own name hides the free function.
std::string EditorLevel::RecordText() const { return tamo::RecordText(record_, difficulty_); }

// An empty list means that no rule was broken. Each message starts with the piece it concerns, and
// a fault in one piece does not keep the record and the board from both being looked at.
std::vector<std::string> EditorLevel::Check() const {
    std::vector<std::string> messages;
    const auto add = [&](const std::string& piece, const std::vector<std::string>& faults) {
        for (const std::string& fault : faults) messages.push_back(piece + ": " + fault);
    };
    std::vector<std::string> faults;
    const json record = json::parse(RecordText());
    // The rules need a record that could be read; if it could not, the reading faults alone are
    // reported.
    if (const auto facts = levels::ReadRecord(record, faults)) levels::CheckRecord(record, *facts, faults);
    add("record", faults);
    // The list is shared by the three pieces, so without this the record's faults would be
    // reported again under the board.
    faults.clear();
    const std::string levelFile = GridLevel::LevelPath(world(), level()) + ".json";
    const auto board = levels::ReadLevelBoard(LevelText(), levelFile, faults);
    if (board) {
        levels::CheckBoard(*board, faults);
        // Compares the board read back from text with the record held here, and so finds faults
        // that neither shows alone.
        levels::CheckBoardAgainstRecord(*board, record_, faults);
    }
    add("board", faults);
    faults.clear();
    // Segments are judged cell by cell against the board, so they are left out when the board
    // could not be read.
    if (board) levels::CheckSegments(SegmentText(), GridLevel::SegmentPath(world(), level()) + ".json", *board, faults);
    add("segments", faults);
    return messages;
}

}  // namespace tamo::editor
