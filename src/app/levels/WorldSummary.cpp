/*
 * Groups the levels' results by world, reduces each group to medians and prints them, and writes
 * the single levels as CSV. Levels that could not be played are left out of both, so a world with
 * no playable level has no row. Win rates are whole percentages throughout.
 */
#include "app/levels/WorldSummary.h"

#include "app/levels/BotWorkers.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

namespace tamo {
namespace {

// The world is the part before the underscore, so "2_3" gives 2; stoi throws on a name that does
// not start with a number.
int WorldOf(const std::string& level) { return std::stoi(level.substr(0, level.find('_'))); }

}  // namespace

int WinRatePercent(const LevelBotResult& result) {
    // 100.0 forces floating division, so 2 wins in 3 runs round to 67.
    return result.runs ? static_cast<int>(std::lround(100.0 * result.wins / result.runs)) : 0;
}

std::vector<WorldSummary> SummariseWorlds(const std::vector<LevelBotResult>& results) {
    // The map puts the worlds in rising order. Its pointers refer into results, which outlives
    // them.
    std::map<int, std::vector<const LevelBotResult*>> byWorld;
    for (const LevelBotResult& r : results) {
        if (r.failure.empty()) byWorld[WorldOf(r.level)].push_back(&r);
    }
    std::vector<WorldSummary> worlds;
    for (const auto& [world, levels] : byWorld) {
        std::vector<double> rates, movesLeft;
        for (const LevelBotResult* r : levels) {
            rates.push_back(WinRatePercent(*r));
            // A level never won counts in the win rates as 0 but has no moves left to add.
            if (r->wins) movesLeft.push_back(r->medianMovesLeft);
        }
        worlds.push_back(
            {world, static_cast<int>(levels.size()), Median(rates), Median(movesLeft), !movesLeft.empty()});
    }
    return worlds;
}

void PrintWorldSummaries(const std::vector<WorldSummary>& worlds, std::ostream& out) {
    out << "world  levels  median win rate  median moves left\n";
    for (const WorldSummary& w : worlds) {
        std::ostringstream moves;
        if (w.anyWon)
            moves << w.medianMovesLeft;
        else
            moves << "-";
        out << std::left << std::setw(7) << w.world << std::right << std::setw(6) << w.levels << std::setw(15)
            << w.medianWinRate << " %" << std::setw(19) << moves.str() << "\n";
    }
}

std::string LevelsCsv(const std::vector<LevelBotResult>& results) {
    std::ostringstream csv;
    csv << "level,world,win_rate,moves_left,shuffles,game_time,unfinished\n";
    for (const LevelBotResult& r : results) {
        if (!r.failure.empty()) continue;
        csv << r.level << ',' << WorldOf(r.level) << ',' << WinRatePercent(r) << ',';
        // Without a win the field stays empty, while its comma still keeps the columns aligned.
        if (r.wins) csv << r.medianMovesLeft;
        csv << ',' << r.medianShuffles << ',' << r.medianTime << ',' << r.unfinished << '\n';
    }
    return csv.str();
}

}  // namespace tamo
