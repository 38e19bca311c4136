#pragma once
// Plays many bot games at once. Every game runs in a fresh engine and takes its own seed, so the
// games are independent of each other and of the order they finish in: a pool of worker
// processes plays them side by side and hands each result back by its place in the list.
// (Processes, not threads: the game keeps its single instances and random source in statics.)
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/levels/LevelsBot.h"

namespace tamo {

struct BotGame {
    BotLevel level;
    std::uint64_t seed = 0;
};

// How many workers to use for `games` games when `jobs` were asked for (0: one per core).
int WorkerCount(int jobs, std::size_t games);

// Plays every game and answers the runs in the games' order. `finished(i, run)` is called in
// the calling process as game i's result comes in. With one worker (or when no process can be
// started) the games are played here, one after another.
std::vector<BotRun> PlayBotGames(const std::string& dataDir, const std::vector<BotGame>& games, double maxSeconds,
                                 int workers, const std::function<void(std::size_t, const BotRun&)>& finished);

// A run as one line of text and back, for the way from a worker to the caller.
std::string EncodeRun(const BotRun& run);
BotRun DecodeRun(const std::string& line);

}  // namespace tamo
