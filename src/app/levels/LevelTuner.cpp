#include "app/levels/LevelTuner.h"

#include <algorithm>
#include <cmath>

#include "app/levels/BotWorkers.h"
#include "board/XManager.h"

namespace tamo {
namespace {

// Beyond this many moves a level no longer asks for a plan.
constexpr int kMostMoves = 40;
// A board the bot still wins this much more often than wanted at its fewest moves wants more targets.
constexpr double kTooEasyMargin = 0.2;
constexpr int kTargetRounds = 6;

// Within one game in twenty of the wanted rate counts as on target; among those, fewer moves are
// better (a long budget the bot leaves half unused is no plan).
bool Closer(double rate, int moves, double bestRate, int bestMoves, double wanted) {
    constexpr double kOnTarget = 0.05 + 1e-9;
    const double miss = std::max(0.0, std::abs(rate - wanted) - kOnTarget);
    const double bestMiss = std::max(0.0, std::abs(bestRate - wanted) - kOnTarget);
    return miss < bestMiss || (miss == bestMiss && moves < bestMoves);
}

int PlayableCells(const levels::LevelBoard& board) {
    return static_cast<int>(std::count_if(board.states.begin(), board.states.end(),
                                          [](int state) { return XManager::IsSeedDropAvailable(state); }));
}

}  // namespace

LevelTuner::LevelTuner(const GenerateOptions& options, levels::LevelBoard board, std::vector<int> segments)
    : options_(options), board_(std::move(board)), segments_(std::move(segments)) {}

levels::RecordFacts LevelTuner::Record(int moves, int targets) const {
    levels::RecordFacts record;
    record.worldID = options_.world;
    record.levelID = options_.level;
    record.actualLvlID = options_.world * 8 + options_.level + 1;
    record.shapesNOTToInclude = options_.excluded;
    record.swipeCount = moves;
    std::array<int, 4> glass{};
    for (std::size_t k = 0; k < board_.states.size(); ++k) {
        if (XManager::IsIceBlock(board_.states[k])) ++glass[static_cast<std::size_t>(board_.seeds[k] - 1)];
    }
    for (std::size_t c = 0; c < 4; ++c) {
        const bool dealt = static_cast<int>(c) < options_.colours;
        record.hasColour[c] = dealt;
        record.colourTargets[c] = dealt ? std::max(targets, glass[c]) : 0;
    }
    return record;
}

// The fewest moves that can trace what the targets and the glass need at all.
int LevelTuner::FewestMoves(int targets) const {
    for (int moves = 1; moves < kMostMoves; ++moves) {
        const levels::ReachBound bound = levels::TargetReach(board_, Record(moves, targets));
        if (bound.cellsNeeded <= bound.cellsAtMost) return moves;
    }
    return kMostMoves;
}

const LevelTuner::Trial& LevelTuner::Play(int moves, int targets, std::ostream& progress) {
    const auto key = std::make_pair(moves, targets);
    if (const auto known = trials_.find(key); known != trials_.end()) return known->second;
    const levels::RecordFacts record = Record(moves, targets);
    const BotLevel level{RecordText(record, options_.difficulty), LevelFileText(board_),
                         SegmentFileText(board_, segments_)};
    std::vector<BotGame> games;
    for (int r = 0; r < options_.runs; ++r) games.push_back({level, RunSeed(options_.seed, record.actualLvlID, r)});
    const std::vector<BotRun> runs =
        PlayBotGames(options_.dataDir, games, 600, WorkerCount(options_.jobs, games.size()), nullptr);
    Trial trial;
    std::vector<double> movesLeft;
    for (const BotRun& run : runs) {
        if (!run.failure.empty()) trial.failure = run.failure;
        if (run.result != "won") continue;
        movesLeft.push_back(run.movesLeft);
    }
    trial.winRate = runs.empty() ? 0 : static_cast<double>(movesLeft.size()) / static_cast<double>(runs.size());
    trial.movesLeft = Median(movesLeft);
    if (!trial.failure.empty()) progress << "  the bot cannot play it: " << trial.failure << "\n";
    progress << "  " << moves << " moves, " << targets << " per statue: " << std::lround(trial.winRate * 100)
             << " % won\n";
    return trials_.emplace(key, trial).first->second;
}

TunedLevel LevelTuner::Tune(std::ostream& progress) {
    int targets = options_.targets > 0 ? options_.targets : std::max(3, PlayableCells(board_) / 4);
    const double wanted = options_.winRate;
    TunedLevel best;
    bool any = false;
    bool failed = false;
    const auto consider = [&](int moves, int t) {
        const Trial& trial = Play(moves, t, progress);
        failed = failed || !trial.failure.empty();
        if (!any || Closer(trial.winRate, moves, best.winRate, best.record.swipeCount, wanted)) {
            best = {Record(moves, t), trial.winRate, trial.movesLeft};
            any = true;
        }
        return trial.winRate;
    };
    for (int round = 0; round < kTargetRounds; ++round) {
        int fewest = FewestMoves(targets);
        int most = kMostMoves;
        const double atMost = consider(most, targets);
        if (failed) break;  // a board the game refuses: more tries would only say so again
        if (atMost < wanted) {
            if (targets == 1) break;
            targets = std::max(1, targets * 3 / 4);  // too much to collect even with every move
            continue;
        }
        const double atFewest = consider(fewest, targets);
        if (atFewest >= wanted) {
            if (atFewest <= wanted + kTooEasyMargin) break;
            targets = targets * 4 / 3 + 1;  // won even with the fewest moves: ask for more
            continue;
        }
        // The win rate grows with the moves: halve the range between a count that falls short and one that does not.
        while (most - fewest > 1) {
            const int middle = (fewest + most) / 2;
            (consider(middle, targets) >= wanted ? most : fewest) = middle;
        }
        break;
    }
    return best;
}

}  // namespace tamo
