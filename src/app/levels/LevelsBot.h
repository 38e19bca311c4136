#pragma once
// "tamo levels bot": plays every level (or one) several times with the bot and tells a level
// designer how the levels play: win rate, moves left when won, shuffles, game time.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tamo {

struct LevelsBotOptions {
    int runs = 20;
    std::uint64_t seed = 1;
    bool json = false;
    std::string dataDir;
    std::optional<std::string> level;  // "W_L" or "W" (a whole world); none: every level
    double maxSeconds = 600;           // game seconds after which a run counts as unfinished
    int jobs = 0;                      // games played at once (0: one per core; 1: one by one, here)
    std::optional<std::string> csv;    // also write the table here as CSV
};

struct LevelBotResult {
    std::string level;  // "W_L"
    int runs = 0;
    int wins = 0;
    int losses = 0;
    int unfinished = 0;          // neither won nor lost in the time given
    double medianMovesLeft = 0;  // over the won runs (0 without any)
    double medianShuffles = 0;
    double medianTime = 0;  // game seconds
    std::string failure;    // why the level could not be played, if it could not
};

// One level for the bot: its record, and its files when they are not the ones under data/.
struct BotLevel {
    std::string recordJson;
    std::optional<std::string> levelText;
    std::optional<std::string> segmentText;
};

// How one game of a level by the bot ended.
struct BotRun {
    std::string result;  // "won", "lost", "playing" (out of time)
    int movesLeft = 0;
    int shuffles = 0;
    double time = 0;
    std::string report;   // the round's final snapshot as JSON
    std::string failure;  // why the level could not be set up
};
BotRun PlayLevelWithBot(const std::string& dataDir, const BotLevel& level, std::uint64_t seed, double maxSeconds);

// A level's line of the table from its runs; the first run that could not be set up makes it a failure.
LevelBotResult SummariseRuns(const std::string& level, const std::vector<BotRun>& runs);

// The seed of run `run` of the level with running number `actualLvlID` under --seed `seed`.
std::uint64_t RunSeed(std::uint64_t seed, int actualLvlID, int run);

std::vector<LevelBotResult> PlayLevels(const LevelsBotOptions& options, std::ostream& progress);
// Prints the table (or, with json, the same as JSON) to `out`, progress to `progress`.
// 0 when every chosen level could be played, 1 when one could not, 2 for a bad --level.
int RunLevelsBot(const LevelsBotOptions& options, std::ostream& out, std::ostream& progress);

}  // namespace tamo
