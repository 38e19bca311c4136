/*
 * Turns a round snapshot into a flat board of states and colours and scores traces and throws on
 * it with fixed weights. ThrowValue works on a copy of the board with the seed in hand already
 * placed: it asks PlacementsThrough which traces would then run through that cell and rates them
 * with PlacementValue. The functions keep no state between calls and leave the board they are
 * given unchanged, so the same board gives the same scores.
 */
#include "app/bot/BotBoard.h"

#include <algorithm>

#include "board/XManager.h"
#include "round/Shape.h"
#include "scenes/RoundSnapshot.h"

namespace tamo::bot {
namespace {

// Weights of what a trace brings. Glass weighs most because the level cannot be won while any is
// left; a bubble gives two moves back.
constexpr int kNeededSeed = 10;
constexpr int kGlassHit = 12;
constexpr int kBubblePop = 6;
constexpr int kOpensGlass = 8;

// Weights of a throw.
constexpr int kCompletesNeeded = 40;
constexpr int kCompletesOther = 20;
constexpr int kTouchesNeeded = 10;
constexpr int kTouchesOther = 4;
constexpr int kOntoBubble = 5;
constexpr int kTouchesGlass = 25;

// A free seed beside glass of another colour stands where a seed of the glass's colour must come.
bool OpensGlass(const BoardView& board, int cell) {
    const int colour = board.seeds[static_cast<std::size_t>(cell)];
    // A seed inside glass is not free to be taken away, so the cell brings nothing here, whatever
    // lies beside it.
    if (XManager::IsIceBlock(board.states[static_cast<std::size_t>(cell)])) return false;
    for (int direction : {kLeft, kRight, kDown, kUp}) {
        const int next = board.Step(cell, direction);
        // The test for -1 must come first, because a neighbour off the board has no entry in
        // states or seeds.
        if (next >= 0 && XManager::IsIceBlock(board.states[static_cast<std::size_t>(next)]) &&
            board.seeds[static_cast<std::size_t>(next)] != colour) {
            return true;
        }
    }
    return false;
}

}  // namespace

BoardView BoardView::From(const RoundSnapshot& snapshot) {
    BoardView view;
    view.rows = snapshot.rows;
    view.cols = snapshot.cols;
    // The snapshot's order is kept as it is; Step and the scores rely on it being row by row.
    for (const auto& [state, seed] : snapshot.cells) {
        view.states.push_back(state);
        view.seeds.push_back(seed);
    }
    view.nextDrop = snapshot.nextDrop;
    // An empty hand becomes -1, for which ThrowValue gives its lowest score, 1.
    view.handColour = snapshot.hand.empty() ? -1 : snapshot.hand.front();
    for (std::size_t c = 0; c < 4; ++c) view.need[c] = snapshot.goals[c].value_or(0);
    return view;
}

// Row and column are checked apart, so a step never wraps round an edge: with 6 columns, right
// from cell 5 gives column 6 and so -1, not cell 6.
int BoardView::Step(int cell, int direction) const {
    if (!Has(cell)) return -1;
    int row = cell / cols, column = cell % cols;
    switch (direction) {
        case kDown: --row; break;
        case kUp: ++row; break;
        case kLeft: --column; break;
        case kRight: ++column; break;
        default: return -1;
    }
    if (row < 0 || row >= rows || column < 0 || column >= cols) return -1;
    return row * cols + column;
}

int PlacementValue(const BoardView& board, const std::vector<int>& cells) {
    // The first cell's colour stands for the whole path, so an empty path has nothing to rate.
    if (cells.empty() || !board.Has(cells.front())) return 0;
    const int colour = board.seeds[static_cast<std::size_t>(cells.front())];
    int scoring = 0, glass = 0, bubbles = 0, opened = 0;
    for (int cell : cells) {
        const int state = board.states[static_cast<std::size_t>(cell)];
        // Counts once per cell however many glass neighbours it has, and comes on top of what the
        // cell's own state brings.
        if (OpensGlass(board, cell)) ++opened;
        if (state == XManager::Bubble) {
            ++bubbles;
        } else if (XManager::IsIceBlock(state)) {
            ++glass;
            if (state == XManager::Glass_01) ++scoring;  // breaks, and its seed scores
        } else {
            ++scoring;
        }
    }
    const int need = colour >= 0 && colour < 4 ? board.need[static_cast<std::size_t>(colour)] : 0;
    // Seeds beyond the need add nothing. Three ordinary cells and one Glass_01 with a need of 3
    // give scoring 4, capped to 3, so 30 + 12 = 42, plus 8 for each cell that opens glass.
    return kNeededSeed * std::min(scoring, need) + kGlassHit * glass + kBubblePop * bubbles + kOpensGlass * opened;
}

std::vector<std::vector<int>> PlacementsThrough(const BoardView& board, int cell, const Shape& shape) {
    std::vector<std::vector<int>> found;
    if (!board.Has(cell) || shape.combinationLength.empty()) return found;
    const int colour = board.seeds[static_cast<std::size_t>(cell)];
    if (colour < 0) return found;
    const int length = shape.combinationLength.front();
    // The wanted cell may lie anywhere along a path, so each cell of its colour is tried as the
    // start.
    for (int start = 0; start < board.rows * board.cols; ++start) {
        if (board.seeds[static_cast<std::size_t>(start)] != colour) continue;
        for (const std::vector<int>& steps : shape.swipeCombination) {
            std::vector<int> path{start};
            for (int s = 0; s < length && s < static_cast<int>(steps.size()); ++s) {
                const int next = board.Step(path.back(), steps[static_cast<std::size_t>(s)]);
                // Leaving the board or meeting another colour ends the walk but keeps the cells so
                // far; they still count if they are enough.
                if (next < 0 || board.seeds[static_cast<std::size_t>(next)] != colour) break;
                path.push_back(next);
            }
            const bool through = std::find(path.begin(), path.end(), cell) != path.end();
            // A path holds one cell more than it has steps: 4 cells are 3 steps. The same cells
            // may be found from several starts; ThrowValue takes only the best, so repeats add
            // nothing.
            if (static_cast<int>(path.size()) - 1 >= shape.lowestShapeNumSwipes && through) found.push_back(path);
        }
    }
    return found;
}

int ThrowValue(const BoardView& board, int cell, const Shape& target) {
    const int colour = board.handColour;
    if (!board.Has(cell) || colour < 0 || colour > 3) return 1;
    const bool needed = board.need[static_cast<std::size_t>(colour)] > 0;
    BoardView after = board;
    after.seeds[static_cast<std::size_t>(cell)] = colour;
    int value = 1;
    // The best trace the throw would open, as if it were on the board already.
    const auto opened = PlacementsThrough(after, cell, target);
    if (!opened.empty()) {
        int best = 0;
        for (const auto& placement : opened) best = std::max(best, PlacementValue(after, placement));
        // For a needed colour whose best trace is worth 30 this makes 1 + 30 + 40 = 71, before the
        // neighbours are counted.
        value += best + (needed ? kCompletesNeeded : kCompletesOther);
    }
    for (int direction : {kLeft, kRight, kDown, kUp}) {
        const int next = board.Step(cell, direction);
        if (next < 0 || board.seeds[static_cast<std::size_t>(next)] != colour) continue;
        // Glass only breaks under a trace of its own colour, and the level needs all of it broken.
        if (XManager::IsIceBlock(board.states[static_cast<std::size_t>(next)])) value += kTouchesGlass;
        // Added for glass neighbours too, so a touching glass seed of a needed colour brings 25 +
        // 10 = 35.
        value += needed ? kTouchesNeeded : kTouchesOther;
    }
    if (board.states[static_cast<std::size_t>(cell)] == XManager::Bubble) value += kOntoBubble;
    return value;
}

}  // namespace tamo::bot
