/*
 * Plays a batch of bot games on a background thread while its owner polls the counts of games done
 * and won. The constructor lists the games before it starts the thread; the thread plays them,
 * stores the summary and raises finished_ last. The summary may be read only after that flag is
 * seen.
 */
#include "app/editor/BotTrial.h"

#include <sstream>
#include <vector>

#include "app/levels/BotWorkers.h"
#include "app/levels/WorldSummary.h"

namespace tamo::editor {
namespace {

// Game seconds after which a run counts as unfinished, as in `levels bot`.
constexpr double kMaxSeconds = 600;

}  // namespace

BotTrial::BotTrial(const std::string& dataDir, BotLevel level, const std::string& name, int actualLvlID, int runs,
                   std::uint64_t seed)
    : runs_(runs), seed_(seed) {
    std::vector<BotGame> games;
    // The run's index goes into its seed along with the level's number, so a trial with the same
    // numbers asks for the same games.
    for (int r = 0; r < runs; ++r) games.push_back({level, RunSeed(seed, actualLvlID, r)});
    // The strings are copied and the games moved in, because the thread outlives the constructor's
    // arguments.
    thread_ = std::jthread([this, dataDir, name, games = std::move(games)] {
        const QuietLog quiet;
        const auto played = PlayBotGames(dataDir, games, kMaxSeconds, WorkerCount(0, games.size()),
                                         [this](std::size_t, const BotRun& run) {
                                             // The win is counted before the game is, so a reader
                                             // that takes done first and won second misses no win
                                             // among the games it saw done.
                                             if (run.result == "won") ++won_;
                                             ++done_;
                                         });
        result_ = SummariseRuns(name, played);
        // The release pairs with the acquire in finished(): whoever sees true also sees the whole
        // of result_.
        finished_.store(true, std::memory_order_release);
    });
}

std::string DescribeResult(const LevelBotResult& result) {
    if (!result.failure.empty()) return "the level cannot be played: " + result.failure;
    std::ostringstream text;
    text << "won " << result.wins << " of " << result.runs << " (" << WinRatePercent(result) << " %), lost "
         << result.losses << ", unfinished " << result.unfinished << "; moves left ";
    // Without a win there are no moves left to take a median of, so a dash stands in its place.
    if (result.wins)
        text << result.medianMovesLeft;
    else
        text << "-";
    text << ", shuffles " << result.medianShuffles << " (medians)";
    return text.str();
}

}  // namespace tamo::editor
