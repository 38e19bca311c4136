/*
 * Builds random boards to a designer's options and writes boards, segments and records as JSON
 * text. ProposeBoard places the special cells state by state, then fills in starting seeds, then
 * draws the target shapes and the hand. EnclosedSegments later works on the finished states, using
 * the same Enclosed test that decided which cells were seeded. Randomness comes from the generator
 * the caller passes in, so the order of the draws is part of the result: moving a step changes the
 * board a given seed produces. Rows count from 0 at the bottom.
 */
#include "app/levels/LevelGenerator.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "board/XManager.h"
#include "round/ShapeManager.h"

namespace tamo {
namespace {

using levels::LevelBoard;
using levels::RecordFacts;

// The names ParseCellMix accepts. A new state must also be added to the name list in its message
// and to the placing order in ProposeBoard, which passes over states it does not list.
const std::map<std::string, int> kPlaceableStates{
    {"Bubble", XManager::Bubble},         {"Empty", XManager::Empty},           {"Block", XManager::Block},
    {"Glass_01", XManager::Glass_01},     {"Glass_02", XManager::Glass_02},     {"Glass_03", XManager::Glass_03},
    {"Rotation_0", XManager::Rotation_0}, {"Slide_Left", XManager::Slide_Left}, {"Slide_Right", XManager::Slide_Right}};

// The highest row of the column that a throw cannot get below (a block or a slide), or -1.
int HighestColumnBlock(const LevelBoard& board, int column) {
    // Scans from the top down, so the first hit is the highest one.
    for (int row = board.rows - 1; row >= 0; --row) {
        if (XManager::IsAColumnBlock(board.states[static_cast<std::size_t>(board.Index(row, column))])) return row;
    }
    return -1;
}

// True for a cell that can take a seed and lies strictly below its column's highest block. In a
// column without one the height is -1, so no cell there counts.
bool Enclosed(const LevelBoard& board, int k) {
    return XManager::IsSeedDropAvailable(board.states[static_cast<std::size_t>(k)]) &&
           board.Row(k) < HighestColumnBlock(board, board.Column(k));
}

// Sets `count` Normal cells among `candidates` (in their order) to `state`, each with its mirror
// image across the middle column while two or more are left. False when they do not all fit.
bool Place(LevelBoard& board, int state, int count, const std::vector<int>& candidates, bool mirrored,
           const std::function<bool(int)>& fits) {
    // Tested again for every candidate because earlier placements change the board. Asking for
    // Normal keeps a later state from overwriting an earlier one.
    auto open = [&](int k) { return board.states[static_cast<std::size_t>(k)] == XManager::Normal && fits(k); };
    for (int k : candidates) {
        if (count == 0) break;
        if (!open(k)) continue;
        // With 6 columns, column 1 mirrors column 4. With 7, column 3 is its own mirror and is
        // filled singly.
        const int mirror = board.Index(board.Row(k), board.cols - 1 - board.Column(k));
        const bool pair = mirrored && count >= 2 && mirror != k && open(mirror);
        // While two or more are wanted, a cell whose mirror is taken is skipped rather than filled
        // alone. A count of 3 thus gives a pair first and then a single cell.
        if (mirrored && count >= 2 && mirror != k && !pair) continue;
        board.states[static_cast<std::size_t>(k)] = state;
        --count;
        if (pair) {
            board.states[static_cast<std::size_t>(mirror)] = state;
            --count;
        }
    }
    // On false the board keeps what was already placed, so the caller has to discard it.
    return count == 0;
}

// Both row bounds are inclusive. The shuffle is what makes Place, which takes candidates in order,
// choose at random.
std::vector<int> CellsInRows(const LevelBoard& board, int lowest, int highest, std::mt19937_64& rng) {
    std::vector<int> cells;
    for (int k = 0; k < board.rows * board.cols; ++k) {
        if (board.Row(k) >= lowest && board.Row(k) <= highest) cells.push_back(k);
    }
    std::shuffle(cells.begin(), cells.end(), rng);
    return cells;
}

// Holes on the edge first, so the board's outline changes before its inside does.
std::vector<int> HoleCandidates(const LevelBoard& board, std::mt19937_64& rng) {
    std::vector<int> cells = CellsInRows(board, 0, board.rows - 1, rng);
    // The stable version keeps the shuffled order within both groups. The edge here is the two
    // side columns and the top row; the bottom row counts as inside.
    std::stable_partition(cells.begin(), cells.end(), [&](int k) {
        const int c = board.Column(k);
        const int r = board.Row(k);
        return c == 0 || c == board.cols - 1 || r == board.rows - 1;
    });
    return cells;
}

// Picks the rows and the extra condition for one state. Returns false when the count does not fit,
// with the board partly filled.
bool PlaceState(LevelBoard& board, int state, int count, int seededRows, std::mt19937_64& rng) {
    const auto any = [](int) { return true; };
    const int top = board.rows - 1;
    // Blocks and slides stand on the seeded rows, one to a column, so what they close off below
    // them is a floor of starting seeds, not a stack of pockets.
    const int floor = std::clamp(seededRows, 1, top);
    const auto aloneInColumn = [&board](int k) { return HighestColumnBlock(board, board.Column(k)) < 0; };
    switch (state) {
        case XManager::Empty: return Place(board, state, count, HoleCandidates(board, rng), true, any);
        case XManager::Block:
        case XManager::Rotation_0:
            // With 7 rows and 2 seeded ones, the rows are 2 to 3.
            return Place(board, state, count, CellsInRows(board, floor, std::max(floor, board.rows / 2), rng), true,
                         aloneInColumn);
        case XManager::Slide_Left:
        case XManager::Slide_Right: {
            // The seed resting on the slide moves beside it, so that cell must take a seed.
            const int side = state == XManager::Slide_Left ? -1 : 1;
            // A left slide is refused in column 0 and a right slide in the last column. The
            // neighbour must still be Normal, which is why the holes have to be placed before this
            // runs.
            const auto roomBeside = [&board, side, &aloneInColumn](int k) {
                const int c = board.Column(k) + side;
                return c >= 0 && c < board.cols && aloneInColumn(k) &&
                       board.states[static_cast<std::size_t>(board.Index(board.Row(k), c))] == XManager::Normal;
            };
            // Not mirrored: the same state across the middle would still hand its seed to the same
            // side. With 7 rows and 2 seeded ones, the rows are 2 to 4.
            return Place(board, state, count, CellsInRows(board, floor, std::max(floor, top - 2), rng), false,
                         roomBeside);
        }
        case XManager::Bubble: return Place(board, state, count, CellsInRows(board, 0, board.rows / 2, rng), true, any);
        default:  // glass holds one of the starting seeds
            // With no seeded rows this falls back to row 0 instead of an empty range.
            return Place(board, state, count, CellsInRows(board, 0, std::max(0, seededRows - 1), rng), true, any);
    }
}

// Picks a colour from 1 to colours that differs from the seeds to the left and below. Those two
// must already be set, so cells have to be filled in ProposeBoard's order. Off the board, or on a
// cell without a seed, the value is 0, which rules out no colour.
int SeedColour(const LevelBoard& board, int k, int colours, std::mt19937_64& rng) {
    std::vector<int> choices;
    const auto seedAt = [&](int row, int column) {
        if (row < 0 || column < 0) return 0;
        return board.seeds[static_cast<std::size_t>(board.Index(row, column))];
    };
    const int left = seedAt(board.Row(k), board.Column(k) - 1);
    const int below = seedAt(board.Row(k) - 1, board.Column(k));
    for (int c = 1; c <= colours; ++c) {
        if (c != left && c != below) choices.push_back(c);
    }
    // With two colours, 1 on the left and 2 below leave no choice, so a repeat is accepted. With
    // three or more, one is left over.
    if (choices.empty()) return std::uniform_int_distribution<int>(1, colours)(rng);
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(rng)];
}

// Writes perRow numbers to a line. The last value gets no comma, since JSON allows none before the
// closing bracket.
std::string NumberRows(const std::vector<int>& values, int perRow, const std::string& indent) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % static_cast<std::size_t>(perRow) == 0) text += indent;
        text += std::to_string(values[i]);
        if (i + 1 < values.size()) text += (i + 1) % static_cast<std::size_t>(perRow) == 0 ? ",\n" : ", ";
    }
    return text + "\n";
}

std::string NumberLine(const std::vector<int>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + std::to_string(values[i]);
    return text + "]";
}

}  // namespace

// A shape's number is its index in ShapeNames. An excluded name that is not in that list has no
// effect; excluding every shape gives an empty list, which ProposeBoard refuses.
std::vector<int> AllowedShapes(const std::vector<std::string>& excluded) {
    std::vector<int> shapes;
    for (std::size_t s = 0; s < ShapeManager::ShapeNames.size(); ++s) {
        if (std::find(excluded.begin(), excluded.end(), ShapeManager::ShapeNames[s]) == excluded.end()) {
            shapes.push_back(static_cast<int>(s));
        }
    }
    return shapes;
}

// Returns nothing on success. Items before a faulty one have already been added to cells by then,
// so the map should not be used after a fault. Empty text has no items and is no fault.
std::optional<std::string> ParseCellMix(const std::string& text, std::map<int, int>& cells) {
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        const auto equals = item.find('=');
        // Without a "=", equals is npos and the whole item becomes the name; the empty count below
        // then reports it.
        const std::string name = item.substr(0, equals);
        const auto state = kPlaceableStates.find(name);
        if (state == kPlaceableStates.end()) {
            return "\"" + name +
                   "\" is no cell state to place (Bubble, Empty, Block, Glass_01, Glass_02, Glass_03, Rotation_0, "
                   "Slide_Left, Slide_Right)";
        }
        const std::string count = equals == std::string::npos ? "" : item.substr(equals + 1);
        // Digits only, which rules out signs and spaces, and at most three of them, so std::stoi
        // cannot fail.
        if (count.empty() || count.size() > 3 ||
            !std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return "\"" + item + "\" needs a count: " + name + "=N";
        }
        // Counts add up: "Bubble=1,Bubble=2" asks for three.
        cells[state->second] += std::stoi(count);
    }
    return std::nullopt;
}

// None means that this shuffle found no room for the mix or that no shape is left to draw. The
// generator has moved on by then, so another call may still find a fit for a tight mix.
std::optional<LevelBoard> ProposeBoard(const GenerateOptions& options, std::mt19937_64& rng) {
    LevelBoard board;
    board.rows = options.rows;
    board.cols = options.cols;
    const auto cells = static_cast<std::size_t>(board.rows * board.cols);
    board.states.assign(cells, XManager::Normal);
    board.seeds.assign(cells, 0);
    // Column blocks first: where they stand decides which cells are enclosed below them.
    // Holes before slides, so a slide never hands its seeds to a cell that is not there.
    for (int state :
         {XManager::Block, XManager::Rotation_0, XManager::Empty, XManager::Slide_Left, XManager::Slide_Right,
          XManager::Glass_03, XManager::Glass_02, XManager::Glass_01, XManager::Bubble}) {
        const auto wanted = options.cells.find(state);
        if (wanted == options.cells.end()) continue;
        if (!PlaceState(board, state, wanted->second, options.seededRows, rng)) return std::nullopt;
    }
    // Bottom row first, left to right, so each seed sees its left and lower neighbours.
    for (int row = 0; row < board.rows; ++row) {
        for (int column = 0; column < board.cols; ++column) {
            const int k = board.Index(row, column);
            const int state = board.states[static_cast<std::size_t>(k)];
            if (!XManager::IsSeedDropAvailable(state)) continue;
            // A seed starts in the bottom rows, inside glass at any height, and in cells closed
            // off from above. The other cells keep 0, meaning no seed.
            if (row < options.seededRows || XManager::IsIceBlock(state) || Enclosed(board, k)) {
                board.seeds[static_cast<std::size_t>(k)] = SeedColour(board, k, options.colours, rng);
            }
        }
    }
    const std::vector<int> shapes = AllowedShapes(options.excluded);
    if (shapes.empty()) return std::nullopt;
    for (int i = 0; i < 10; ++i) {
        board.shapes.push_back(shapes[std::uniform_int_distribution<std::size_t>(0, shapes.size() - 1)(rng)]);
        // Hand colours count from 0, while the seeds on the board count from 1 because 0 there
        // means none. With 3 colours the hand holds 0 to 2 and the board 1 to 3.
        board.hand.push_back(std::uniform_int_distribution<int>(0, options.colours - 1)(rng));
    }
    return board;
}

// Flood fills each group of touching enclosed cells and marks it as a whole or not at all. It
// reads the states but not the seeds, so it needs a board whose special cells are in place.
std::vector<int> EnclosedSegments(const LevelBoard& board) {
    const int cells = board.rows * board.cols;
    std::vector<int> segments(static_cast<std::size_t>(cells), 0);
    std::vector<bool> seen(static_cast<std::size_t>(cells), false);
    for (int start = 0; start < cells; ++start) {
        if (seen[static_cast<std::size_t>(start)] || !Enclosed(board, start)) continue;
        // The touching enclosed cells form one segment when a square of four fits in them: then
        // every shape but the lines has room there. A thinner group might hold no shape the level
        // draws and would be reshuffled for ever, so it stays out (its cells are still traced).
        std::vector<int> group{start}, open{start};
        // Cells are marked when they are queued, not when they are taken out, so none enters the
        // group twice.
        seen[static_cast<std::size_t>(start)] = true;
        while (!open.empty()) {
            const int k = open.back();
            open.pop_back();
            const int row = board.Row(k), column = board.Column(k);
            // Only the four side neighbours connect; cells that touch at a corner belong to
            // separate groups.
            for (const auto& [r, c] :
                 {std::pair{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}}) {
                if (r < 0 || c < 0 || r >= board.rows || c >= board.cols) continue;
                const int next = board.Index(r, c);
                if (seen[static_cast<std::size_t>(next)] || !Enclosed(board, next)) continue;
                seen[static_cast<std::size_t>(next)] = true;
                group.push_back(next);
                open.push_back(next);
            }
        }
        // The bounds test comes before Index because the square test below asks for r + 1 and c +
        // 1, which may lie off the board.
        const auto inGroup = [&](int r, int c) {
            return r < board.rows && c < board.cols &&
                   std::find(group.begin(), group.end(), board.Index(r, c)) != group.end();
        };
        // Tries each cell as the lower left corner of the square. A group two wide and two high
        // passes; a strip one cell wide does not, however long.
        const bool holdsSquare = std::any_of(group.begin(), group.end(), [&](int k) {
            const int r = board.Row(k), c = board.Column(k);
            return inGroup(r + 1, c) && inGroup(r, c + 1) && inGroup(r + 1, c + 1);
        });
        if (!holdsSquare) continue;
        for (int k : group) segments[static_cast<std::size_t>(k)] = 1;
    }
    return segments;
}

// The four lists are, in order, cell states, seeds, target shapes and hand colours. Numbers are
// written in the board's index order, cols to a line, so states and seeds line up cell by cell.
std::string LevelFileText(const LevelBoard& board) {
    const std::string indent(8, ' ');
    return "{\n  \"RowCount\": " + std::to_string(board.rows) + ",\n  \"ColCount\": " + std::to_string(board.cols) +
           ",\n  \"GridStateLevels\": [\n    {\n      \"RoundGridVals_0\": [\n" +
           NumberRows(board.states, board.cols, indent) + "      ],\n      \"RoundGridVals_1\": [\n" +
           NumberRows(board.seeds, board.cols, indent) +
           "      ],\n      \"RoundGridVals_2\": " + NumberLine(board.shapes) +
           ",\n      \"RoundGridVals_3\": " + NumberLine(board.hand) + "\n    }\n  ]\n}\n";
}

// Takes the list EnclosedSegments returns for the same board; the line breaks depend on that
// board's column count.
std::string SegmentFileText(const LevelBoard& board, const std::vector<int>& segments) {
    return "{\n  \"Round1Segments\": [\n" + NumberRows(segments, board.cols, "    ") + "  ]\n}\n";
}

// Writes a record with a single round. The difficulty is passed in beside the facts. The flag
// names run parallel to hasColour, so their order must stay the same.
std::string RecordText(const RecordFacts& record, int difficulty) {
    static const std::array<const char*, 4> flags{"hasColOne", "hasColTwo", "hasColThree", "hasColFour"};
    std::ostringstream text;
    text << "{\"worldID\": " << record.worldID << ", \"levelID\": " << record.levelID
         << ", \"actualLvlID\": " << record.actualLvlID << ", \"difficulty\": " << difficulty;
    for (std::size_t c = 0; c < 4; ++c)
        text << ", \"" << flags[c] << "\": " << (record.hasColour[c] ? "true" : "false");
    text << ", \"shapesNOTToInclude\": [";
    for (std::size_t i = 0; i < record.shapesNOTToInclude.size(); ++i) {
        text << (i ? ", " : "") << '"' << record.shapesNOTToInclude[i] << '"';
    }
    text << "],\n \"rounds\": [{\"swipeCount\": " << record.swipeCount;
    // Keys count from 1 and the array from 0: colourTargets[0] is written as "colour1".
    for (std::size_t c = 0; c < 4; ++c) text << ", \"colour" << c + 1 << "\": " << record.colourTargets[c];
    text << "}]}";
    return text.str();
}

}  // namespace tamo
