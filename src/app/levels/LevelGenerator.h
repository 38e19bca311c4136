#pragma once
// "tamo levels generate": proposes a level to a designer's constraints (board size, the mix of
// cell states, colours, shapes) and tunes its moves and targets with the bot until the bot wins
// about as often as wanted. What it writes is a starting point to edit by hand, not a finished
// level: it knows nothing of teaching an idea or of a world's curve.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/levels/LevelRules.h"

namespace tamo {

struct GenerateOptions {
    int world = 0;
    int level = 0;
    int rows = 7;
    int cols = 6;
    std::map<int, int> cells;           // state code -> how many cells take it; the rest are Normal
    int colours = 3;                    // the first N colours (red, blue, purple, turquoise)
    std::vector<std::string> excluded;  // shapes never drawn as targets
    int seededRows = 2;                 // bottom rows that start full of seeds
    int targets = 0;                    // seeds per statue to start tuning from; 0: from the board's size
    double winRate = 0.6;               // what the bot should win, 0 to 1
    int difficulty = -1;                // the record's (it changes how often the wanted colour comes); -1: from winRate
    int boards = 3;                     // boards proposed; the one nearest the wanted rate is kept
    int runs = 20;
    std::uint64_t seed = 1;
    int jobs = 0;
    std::string dataDir;
    std::string outDir = ".";
    bool retune = false;  // keep the board shipped under dataDir (edited by hand) and tune only its record
};

// The shapes a level with these exclusions draws, by shape number.
std::vector<int> AllowedShapes(const std::vector<std::string>& excluded);

// "Bubble=3,Glass_02=2,Empty=4" into `cells`; the fault when a name or count is wrong.
std::optional<std::string> ParseCellMix(const std::string& text, std::map<int, int>& cells);

// A board to the options' size and mix. Holes, blocks and slides come in mirrored pairs where
// they can, so the board reads as a shape; glass sits in the seeded rows; every cell a throw can
// never reach (below a block or a slide) starts with a seed. Colours avoid the seed to the left
// and below, so the board does not open with shapes ready-made. None when the mix does not fit.
std::optional<levels::LevelBoard> ProposeBoard(const GenerateOptions& options, std::mt19937_64& rng);

// 1 on every seed cell below a block or a slide (throws cannot refill it, so the game must be
// able to reshuffle it when it fills up shapeless) in a group of such cells that a square of four
// fits in, else 0; in the file's cell order.
std::vector<int> EnclosedSegments(const levels::LevelBoard& board);

// The three files, laid out as the shipped ones are (one board row per line).
std::string LevelFileText(const levels::LevelBoard& board);
std::string SegmentFileText(const levels::LevelBoard& board, const std::vector<int>& segments);
std::string RecordText(const levels::RecordFacts& record, int difficulty);

}  // namespace tamo
