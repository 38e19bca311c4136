#pragma once
// The bot's reading of a board: what each cell holds, what the statues still need, and how much
// a trace or a throw is worth. Kept apart from the game objects so the judgement can be tested
// on a board written out by hand.
#include <array>
#include <vector>

struct Shape;
struct RoundSnapshot;

namespace tamo::bot {

struct BoardView {
    int rows = 0;
    int cols = 0;
    std::vector<int> states;    // cell-number order (row × cols + column)
    std::vector<int> seeds;     // colour 0..3, or -1
    std::vector<int> nextDrop;  // cell numbers
    int handColour = -1;
    std::array<int, 4> need{};  // seeds each statue still needs (0 when done or not in play)

    static BoardView From(const RoundSnapshot& snapshot);
    bool Has(int cell) const { return cell >= 0 && cell < rows * cols; }
    // The neighbour one straight step away (a ShapeDirection), or -1 off the board.
    int Step(int cell, int direction) const;
};

// What tracing these cells (a placement, all of one colour) brings: seeds a statue needs, glass
// broken or weakened (all glass must break), bubbles popped (two moves back each), and seeds
// taken from beside glass of another colour (they stand where the glass colour must come).
int PlacementValue(const BoardView& board, const std::vector<int>& cells);

// What throwing the seed in hand onto next-drop cell `cell` is worth: most when it opens a
// placement of `target` (what that trace would bring, and more for a colour a statue needs), then
// for each touching seed of its colour (most for one in glass); never 0, so any throw beats
// doing nothing.
int ThrowValue(const BoardView& board, int cell, const Shape& target);

// The placements of `shape` that run through `cell` (each cell holding a seed of its colour),
// found the way the board's own search walks the shape's step rows.
std::vector<std::vector<int>> PlacementsThrough(const BoardView& board, int cell, const Shape& shape);

}  // namespace tamo::bot
