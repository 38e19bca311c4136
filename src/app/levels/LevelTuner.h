#pragma once
// Tunes a proposed board's moves and seeds per statue with the bot: the fewest moves at which the
// bot wins at least the wanted share of its games, with the targets eased or raised when no move
// count in reach gives that share.
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/levels/LevelGenerator.h"

namespace tamo {

struct TunedLevel {
    levels::RecordFacts record;
    double winRate = 0;
    double movesLeft = 0;  // median over the won games
};

class LevelTuner {
public:
    LevelTuner(const GenerateOptions& options, levels::LevelBoard board, std::vector<int> segments);
    TunedLevel Tune(std::ostream& progress);
    // The record for these moves and seeds per statue (glass colours need at least their glass).
    levels::RecordFacts Record(int moves, int targets) const;

private:
    struct Trial {
        double winRate = 0;
        double movesLeft = 0;
        std::string failure;  // why the game would not set the level up
    };
    const Trial& Play(int moves, int targets, std::ostream& progress);
    int FewestMoves(int targets) const;

    const GenerateOptions& options_;
    levels::LevelBoard board_;
    std::vector<int> segments_;
    std::map<std::pair<int, int>, Trial> trials_;
};

}  // namespace tamo
