/*
 * Turns the chosen level records into one flat list of games, has the workers play them, folds
 * each level's runs into one row and writes the rows as a table or JSON, and as CSV when asked.
 * The list goes level by level with the same number of runs for each, and both the progress lines
 * and the summaries find a level's games by that position. PlayLevelWithBot plays a single game in
 * an engine and save folder of its own. RunLevelsBot checks the option and the data folder before
 * any game starts and turns the outcome into the exit code.
 */
#include "app/levels/LevelsBot.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "app/RoundDriver.h"
#include "app/bot/Bot.h"
#include "app/levels/BotWorkers.h"
#include "app/levels/WorldSummary.h"
#include "board/LevelStat.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceFile.h"
#include "progress/GameControl.h"
#include "progress/LevelRecords.h"
#include "progress/LevelWorlds.h"
#include "progress/SaveStores.h"
#include "round/Analytics.h"
#include "scenes/RoundSnapshot.h"

namespace tamo {
namespace {

// Where a bot's game keeps its saves: a fresh folder of its own, in memory where the system
// offers one (the game flushes every save to disk, which would cost more than the game itself),
// removed when the game ends. So the player's own saves are never read or written, and every
// game starts as on a new install. Made in the game's engine: the settings are that world's.
class ScratchSaves {
public:
    // The process id keeps two running programs apart and the counter keeps the games within one
    // program apart. A folder of the same name may remain from an earlier process with the same
    // id, so it is removed before the game is pointed at it.
    ScratchSaves() {
        static std::atomic<int> games = 0;  // games may be played on several threads
        dir_ = Root() / ("tamo-bot-" + std::to_string(::getpid()) + "-" + std::to_string(++games));
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
        GameControl::SetSaveDirectorySetting(dir_);
        Analytics::SetDirectory(dir_.string());
    }
    // The stores are closed first, while their folder still exists. The error_code form of
    // remove_all reports a failed removal there instead of throwing out of a destructor.
    ~ScratchSaves() {
        SaveStores::Close();
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    // Each object owns its folder: a copy's destructor would delete the saves while the other
    // one's game still runs.
    ScratchSaves(const ScratchSaves&) = delete;
    ScratchSaves& operator=(const ScratchSaves&) = delete;

private:
    static std::filesystem::path Root() {
        std::error_code error;
        // The folder may exist and still refuse writes, so both are tested before it is preferred
        // to the system's temporary folder.
        if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
        return std::filesystem::temp_directory_path(error);
    }

    std::filesystem::path dir_;
};

// Rounds to the nearest multiple of step: 12.34 with step 0.1 becomes 123.4 steps, then 123, then
// about 12.3.
double Rounded(double value, double step) { return std::round(value / step) * step; }

}  // namespace

// The first failed run ends the summary: the counts gathered so far stay, the medians stay 0, and
// readers must test failure before using either. Otherwise wins, losses and unfinished add up to
// runs, since a result that is neither "won" nor "lost" counts as unfinished.
LevelBotResult SummariseRuns(const std::string& level, const std::vector<BotRun>& runs) {
    LevelBotResult result;
    result.level = level;
    std::vector<double> movesLeft, shuffles, times;
    for (const BotRun& run : runs) {
        if (!run.failure.empty()) {
            result.failure = run.failure;
            return result;
        }
        ++result.runs;
        if (run.result == "won") {
            ++result.wins;
            movesLeft.push_back(run.movesLeft);
        } else if (run.result == "lost") {
            ++result.losses;
        } else {
            ++result.unfinished;
        }
        shuffles.push_back(run.shuffles);
        times.push_back(run.time);
    }
    result.medianMovesLeft = Median(movesLeft);
    result.medianShuffles = Median(shuffles);
    result.medianTime = Rounded(Median(times), 0.1);
    return result;
}

namespace {

// Which worlds and levels the option names: "W_L", "W", or every one.
bool Chosen(const std::optional<std::string>& option, int world, int level, bool& valid) {
    // valid tells a malformed option from one that merely does not match this level. A bare number
    // naming a world that does not exist is still valid and simply matches nothing.
    valid = true;
    if (!option) return true;
    if (auto both = LevelWorlds::ParseLevelArgument(*option)) return both->first == world && both->second == level;
    // At most two digits are accepted, so the stoi below can neither throw nor overflow.
    const bool digits = !option->empty() && option->size() < 3 &&
                        std::all_of(option->begin(), option->end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        valid = false;
        return false;
    }
    return std::stoi(*option) == world;
}

void PrintTable(const std::vector<LevelBotResult>& results, const LevelsBotOptions& options, std::ostream& out) {
    out << "bot: " << options.runs << " runs per level, --seed " << options.seed << "\n";
    out << "level  win rate  moves left  shuffles  game time  unfinished\n";
    for (const LevelBotResult& r : results) {
        if (!r.failure.empty()) {
            out << std::left << std::setw(7) << r.level << "cannot be played: " << r.failure << "\n";
            continue;
        }
        const int rate = WinRatePercent(r);
        // The moves go through a string of their own so that a number and the "-" of a level
        // without a win are padded to the same width.
        std::ostringstream moves;
        if (r.wins)
            moves << r.medianMovesLeft;
        else
            moves << "-";
        out << std::left << std::setw(7) << r.level << std::right << std::setw(6) << rate << " %  " << std::setw(10)
            << moves.str() << "  " << std::setw(8) << r.medianShuffles << "  " << std::setw(7) << std::fixed
            << std::setprecision(1) << r.medianTime << " s  " << std::setw(10) << r.unfinished << "\n";
        // The caller's stream keeps its flags between rows. Without this reset the next row's
        // median shuffles would print with one forced decimal, 3 as "3.0".
        out.unsetf(std::ios::fixed);
        out << std::setprecision(6);
    }
    out << "(moves left: median over the won runs; shuffles and game time: median over all runs)\n\n";
    PrintWorldSummaries(SummariseWorlds(results), out);
}

// ordered_json keeps the keys in the order they are added here. A level that could not be played
// carries only its name and the failure, so readers must not expect the counts there.
void PrintJson(const std::vector<LevelBotResult>& results, const LevelsBotOptions& options, std::ostream& out) {
    nlohmann::ordered_json doc;
    doc["runs"] = options.runs;
    doc["seed"] = options.seed;
    doc["levels"] = nlohmann::ordered_json::array();
    for (const LevelBotResult& r : results) {
        nlohmann::ordered_json level;
        level["level"] = r.level;
        if (!r.failure.empty()) {
            level["failure"] = r.failure;
        } else {
            level["runs"] = r.runs;
            level["wins"] = r.wins;
            level["losses"] = r.losses;
            level["unfinished"] = r.unfinished;
            // A fraction here, not the table's percentage: 13 wins in 20 runs give 0.65. The guard
            // avoids dividing by zero when no run was asked for.
            level["winRate"] = r.runs ? Rounded(static_cast<double>(r.wins) / r.runs, 0.001) : 0.0;
            // Null keeps "never won" apart from a level won with no moves to spare, which gives 0.
            level["medianMovesLeft"] =
                r.wins ? nlohmann::ordered_json(r.medianMovesLeft) : nlohmann::ordered_json(nullptr);
            level["medianShuffles"] = r.medianShuffles;
            level["medianTime"] = r.medianTime;
        }
        doc["levels"].push_back(level);
    }
    doc["worlds"] = nlohmann::ordered_json::array();
    for (const WorldSummary& w : SummariseWorlds(results)) {
        nlohmann::ordered_json world;
        world["world"] = w.world;
        world["levels"] = w.levels;
        // The summary holds a percentage, so 62.5 becomes 0.625 to match the levels' winRate.
        world["medianWinRate"] = Rounded(w.medianWinRate / 100, 0.001);
        world["medianMovesLeft"] =
            w.anyWon ? nlohmann::ordered_json(w.medianMovesLeft) : nlohmann::ordered_json(nullptr);
        doc["worlds"].push_back(world);
    }
    out << doc.dump() << "\n";
}

}  // namespace

// The result depends on these three numbers alone, so a level gets the same seeds whether it is
// played by itself or with all the others, and raising the number of runs keeps the earlier ones.
// Unsigned arithmetic wraps, so large products are well defined.
std::uint64_t RunSeed(std::uint64_t seed, int actualLvlID, int run) {
    // splitmix64 of the three, so neighbouring runs and levels get unrelated seeds.
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(actualLvlID) * 0xBF58476D1CE4E5B9ull +
                      static_cast<std::uint64_t>(run) * 0x94D049BB133111EBull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A record that cannot be read or a level that cannot be started returns early with failure set
// and result still empty. Callers look at failure first.
BotRun PlayLevelWithBot(const std::string& dataDir, const BotLevel& level, std::uint64_t seed, double maxSeconds) {
    BotRun run;
    LevelStat record;
    if (!LevelStat::ReadRecord(level.recordJson, record, run.failure)) return run;
    platform::EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.dataDir = dataDir;
    engineOptions.seed = seed;
    platform::Engine engine(engineOptions);
    // Made after the engine and before the driver, and destroyed in the reverse order: the driver
    // goes first, then the stores close and the folder is removed, and the engine goes last.
    ScratchSaves saves;
    RoundDriver driver(engine, maxSeconds, -1);
    HeadlessLevelOptions options;
    options.levelText = level.levelText;
    options.segmentText = level.segmentText;
    if (auto failure = driver.Start(record, options)) {
        run.failure = *failure;
        return run;
    }
    Bot bot;
    PlayWithBot(driver, bot);
    // The snapshot is taken while the engine is still alive, and what the caller needs is copied
    // into run, because the world ends with this function.
    const RoundSnapshot snapshot = TakeRoundSnapshot(engine.world());
    run.result = snapshot.result;
    run.movesLeft = snapshot.movesLeft;
    run.shuffles = snapshot.shuffles;
    run.time = snapshot.time;
    run.report = ToJson(snapshot).dump();
    return run;
}

namespace {

// The record is kept as text because that is what a BotLevel takes; running feeds RunSeed.
struct LevelToPlay {
    std::string name;  // "W_L"
    std::string record;
    int running = 0;  // the level's number across the game
};

std::vector<LevelToPlay> ChosenLevels(const LevelsBotOptions& options) {
    const LevelRecords records =
        LevelRecords::Parse(platform::ResourceFile::ReadOne(options.dataDir + "/levels.json", false).content);
    std::vector<LevelToPlay> chosen;
    for (int w = 0; w < LevelRecords::kWorldCount; ++w) {
        for (const nlohmann::json& record : records.World(w)) {
            const int l = record.at("levelID").get<int>();
            bool valid = true;
            // valid is ignored here, so a malformed option gives an empty list when PlayLevels is
            // called directly. RunLevelsBot rejects it beforehand.
            if (!Chosen(options.level, w, l, valid)) continue;
            std::string name = std::to_string(w);
            name += '_';
            name += std::to_string(l);
            // A record without its own number gets its place in the game: world 2, level 3 gives 2
            // × 8 + 3 + 1 = 20.
            chosen.push_back({std::move(name), record.dump(), record.value("actualLvlID", w * 8 + l + 1)});
        }
    }
    return chosen;
}

}  // namespace

std::vector<LevelBotResult> PlayLevels(const LevelsBotOptions& options, std::ostream& progress) {
    const std::vector<LevelToPlay> levels = ChosenLevels(options);
    // A negative count becomes 0. Then there are no games, and each level is summarised from an
    // empty range.
    const std::size_t runs = static_cast<std::size_t>(std::max(options.runs, 0));
    std::vector<BotGame> games;
    for (const LevelToPlay& level : levels) {
        for (std::size_t r = 0; r < runs; ++r) {
            // The two empty optionals leave the level and segment files to be the ones under the
            // data folder.
            games.push_back({{level.record, {}, {}}, RunSeed(options.seed, level.running, static_cast<int>(r))});
        }
    }
    QuietLog quiet;
    std::vector<std::size_t> done(levels.size(), 0), won(levels.size(), 0);
    const auto finished = [&](std::size_t game, const BotRun& run) {
        // The position in the flat list gives the level: with 20 runs each, game 47 belongs to
        // level 2. Runs of several levels may end interleaved, so each level has its own counters.
        const std::size_t l = game / runs;
        ++done[l];
        if (run.result == "won") ++won[l];
        progress << "\rlevels bot: " << levels[l].name << " run " << done[l] << "/" << runs << std::flush;
        if (done[l] == runs)
            progress << "\rlevels bot: " << levels[l].name << " done (" << won[l] << "/" << runs << " won)   \n"
                     << std::flush;
    };
    const std::vector<BotRun> played =
        PlayBotGames(options.dataDir, games, options.maxSeconds, WorkerCount(options.jobs, games.size()), finished);
    std::vector<LevelBotResult> results;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        // Level l owns the games from l × runs up to (l + 1) × runs, so with 20 runs level 2 takes
        // 40 to 59. This needs played to hold one entry per game, in the order of games.
        const auto first = played.begin() + static_cast<std::ptrdiff_t>(l * runs);
        results.push_back(
            SummariseRuns(levels[l].name, std::vector<BotRun>(first, first + static_cast<std::ptrdiff_t>(runs))));
    }
    return results;
}

int RunLevelsBot(const LevelsBotOptions& options, std::ostream& out, std::ostream& progress) {
    bool valid = true;
    // Called only for valid; whether 0_0 matches does not matter. A missing option is always
    // valid, so the message below can dereference it.
    Chosen(options.level, 0, 0, valid);
    if (!valid) {
        progress << "tamo: --level takes W_L or W (both from 0), not '" << *options.level << "'\n";
        return 2;
    }
    if (auto fault = DataFolderFault(options.dataDir)) {
        progress << "tamo: " << *fault << "\n";
        return 1;
    }
    const std::vector<LevelBotResult> results = PlayLevels(options, progress);
    if (results.empty()) {
        progress << "tamo: no level to play (is " << options.dataDir << "/levels.json there?)\n";
        return 1;
    }
    if (options.csv) {
        std::ofstream csv(*options.csv, std::ios::binary);
        csv << LevelsCsv(results);
        // A file that would not open leaves the stream failed, so this test covers that case too.
        // It comes before the report, so nothing is printed to out when it fails.
        if (!csv) {
            progress << "tamo: cannot write " << *options.csv << "\n";
            return 1;
        }
    }
    if (options.json) {
        PrintJson(results, options, out);
    } else {
        PrintTable(results, options, out);
    }
    // Levels that could not be played do not hold back the report on the others; they only change
    // the exit code.
    const bool anyFailed =
        std::any_of(results.begin(), results.end(), [](const auto& r) { return !r.failure.empty(); });
    return anyFailed ? 1 : 0;
}

}  // namespace tamo
