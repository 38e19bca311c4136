#pragma once
// What "levels bot" says of each world as a whole, and its table as CSV for plotting.
#include <ostream>
#include <string>
#include <vector>

#include "app/levels/LevelsBot.h"

namespace tamo {

struct WorldSummary {
    int world = 0;
    int levels = 0;              // levels of the world that could be played
    double medianWinRate = 0;    // in %, over the world's levels
    double medianMovesLeft = 0;  // over the levels the bot won at least once
    bool anyWon = false;
};

// One summary per world that has results, in world order.
std::vector<WorldSummary> SummariseWorlds(const std::vector<LevelBotResult>& results);
void PrintWorldSummaries(const std::vector<WorldSummary>& worlds, std::ostream& out);

// level,world,win_rate,moves_left,shuffles,game_time,unfinished; one row per level that could be
// played, the win rate in %, moves left empty for a level never won.
std::string LevelsCsv(const std::vector<LevelBotResult>& results);

// A level's win rate in %, rounded as the table prints it.
int WinRatePercent(const LevelBotResult& result);

}  // namespace tamo
