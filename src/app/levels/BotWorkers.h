#pragma once
// Plays many bot games at once. Every game runs in a fresh engine and takes its own seed, so the
// games are independent of each other and of the order they finish in: a pool of worker
// threads plays them side by side (each engine keeps its instances, saves and random draws in
// its own world) and hands each result back by its place in the list.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/levels/LevelsBot.h"

namespace tamo {

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);

// The runs' own messages (sounds, analytics, the girl's animations) would bury what the tools
// print; while one of these lives the log keeps them to itself.
class QuietLog {
public:
    QuietLog();
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

struct BotGame {
    BotLevel level;
    std::uint64_t seed = 0;
};

// How many workers to use for `games` games when `jobs` were asked for (0: one per core).
int WorkerCount(int jobs, std::size_t games);

// Plays every game and answers the runs in the games' order. `finished(i, run)` is called, one
// call at a time, as game i's result comes in. With one worker the games are played here, one
// after another.
std::vector<BotRun> PlayBotGames(const std::string& dataDir, const std::vector<BotGame>& games, double maxSeconds,
                                 int workers, const std::function<void(std::size_t, const BotRun&)>& finished);

}  // namespace tamo
