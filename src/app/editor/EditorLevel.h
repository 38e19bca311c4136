#pragma once
// The level being edited: its board (cell states, starting seeds, the first targets and seeds in
// hand), its shuffle segments and its record, with the edits a designer makes on them. Edits
// that could never be written to the files are refused with a plain message; everything else is
// left to the level rules, which the editor runs on every change.
#include <optional>
#include <string>
#include <vector>

#include "app/levels/LevelRules.h"

namespace tamo::editor {

// A refused edit says why; none when the edit was made.
using EditFault = std::optional<std::string>;

class EditorLevel {
public:
    static constexpr int kMinSide = 2;

    // A fresh 7 × 6 board of Normal cells, three colours, every shape, 20 moves.
    EditorLevel(int world, int level);

    // The level as its files and record under `dataDir` have it; a piece that is not there starts
    // fresh. The fault when a file is there but cannot be read as the game reads it.
    static EditFault Load(const std::string& dataDir, int world, int level, EditorLevel& into);

    // Keeps the cells that still fit, anchored at the bottom left; new cells are Normal.
    EditFault Resize(int rows, int cols);
    // Every cell Normal, without seed or segment.
    void Clear();
    // A state that cannot hold a seed takes the cell's seed and segment with it; glass painted on
    // a cell without a seed freezes one of the first colour dealt.
    EditFault SetState(int row, int col, int state);
    // colour 0..3, or -1 for none.
    EditFault SetSeed(int row, int col, int colour);
    // 0 none, 1 in a segment, 2 a cell that opens its segment once hidden.
    EditFault SetSegment(int row, int col, int value);

    EditFault SetMoves(int moves);
    EditFault SetTarget(int colour, int seeds);
    // The first seeds in hand and the first targets follow the colours and shapes the level deals.
    EditFault SetColour(int colour, bool dealt);
    EditFault SetExcluded(const std::string& shape, bool excluded);
    EditFault SetDifficulty(int difficulty);

    int world() const { return record_.worldID; }
    int level() const { return record_.levelID; }
    std::string name() const { return std::to_string(world()) + "_" + std::to_string(level()); }
    const levels::LevelBoard& board() const { return board_; }
    const levels::RecordFacts& record() const { return record_; }
    int difficulty() const { return difficulty_; }
    int State(int row, int col) const { return board_.states[Cell(row, col)]; }
    int Seed(int row, int col) const { return board_.seeds[Cell(row, col)] - 1; }
    int Segment(int row, int col) const { return segments_[Cell(row, col)]; }
    bool Excluded(const std::string& shape) const;

    // The three texts as the game reads them.
    std::string LevelText() const;
    std::string SegmentText() const;
    std::string RecordText() const;

    // What `levels check` would say of this level: the board's, the segments' and the record's
    // rules, each message led by the piece it is about. Empty when the level is sound.
    std::vector<std::string> Check() const;

private:
    std::size_t Cell(int row, int col) const { return static_cast<std::size_t>(board_.Index(row, col)); }
    EditFault CellFault(int row, int col) const;
    void FitHandAndTargets();

    levels::LevelBoard board_;
    levels::RecordFacts record_;
    std::vector<int> segments_;
    int difficulty_ = 0;
};

// Names a designer types, and their numbers: "glass2" -> Glass_02, "blue" -> 1, "none" -> -1.
std::optional<int> StateByName(const std::string& name);
std::string StateLabel(int state);
std::optional<int> ColourByName(const std::string& name);

}  // namespace tamo::editor
