/*
 * Makes a level from the designer's constraints, or tunes the record of a shipped one, and prints
 * that record for levels.json. RunLevelsGenerate checks the options and the data folder first,
 * then either hands over to Retune or proposes several boards, tunes each with the bot and keeps
 * the one whose win rate lies nearest to the goal. A new board is written as a level file and a
 * segment file, while Retune writes no files. Exit code 2 stands for options that cannot be met, 1
 * for files that cannot be read or written.
 */
#include "app/levels/GenerateCommand.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/DataFolder.h"
#include "app/levels/BotWorkers.h"
#include "app/levels/LevelTuner.h"
#include "app/levels/LevelsBot.h"
#include "platform/resources/ResourceFile.h"
#include "progress/LevelRecords.h"
#include "round/ShapeManager.h"

namespace tamo {

using levels::LevelBoard;

namespace {

std::optional<std::string> OptionsFault(const GenerateOptions& options) {
    if (options.rows < 2 || options.cols < 2 || options.rows > levels::kMaxBoardSide ||
        options.cols > levels::kMaxBoardSide) {
        return "--size takes 2x2 to " + std::to_string(levels::kMaxBoardSide) + "x" +
               std::to_string(levels::kMaxBoardSide);
    }
    if (options.colours < 1 || options.colours > 4) return std::string("--colours takes 1 to 4");
    // This limit depends on another option, so the fixed range on the command line cannot cover
    // it: 8 seeded rows pass there but are too many for a board of 7 rows.
    if (options.seededRows < 0 || options.seededRows > options.rows) return std::string("--seeded-rows is too many");
    for (const std::string& name : options.excluded) {
        const auto& names = ShapeManager::ShapeNames;
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            return "--exclude: \"" + name + "\" is no shape (Square, Z, Line, L, Corner, Dash, 3Line)";
        }
    }
    // Comes after the names were checked, so an unknown name is reported as such, and this message
    // is left for a list that excludes all the shapes.
    if (AllowedShapes(options.excluded).empty()) return std::string("--exclude leaves no shape to draw");
    return std::nullopt;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    // The error is dropped on purpose of the check below: if the folder is missing, the file does
    // not open and the stream reports false.
    std::filesystem::create_directories(path.parent_path(), error);
    // Binary mode keeps the line ends as they are in `text` on every platform.
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

// Easy levels send the colour a statue still wants more often than hard ones do.
int Difficulty(double winRate) { return winRate >= 0.75 ? 0 : winRate >= 0.45 ? 1 : 2; }

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    platform::ResourceRead read = platform::ResourceFile::ReadOne(path, false);
    if (read.outcome != platform::ResourceRead::Outcome::Found) return std::nullopt;
    return std::move(read.content);
}

// The shipped level as a designer left it: its board, its segments, and the colours and shapes
// of its record (into `options`). The fault when any of it cannot be read.
std::optional<std::string> ReadShipped(GenerateOptions& options, LevelBoard& board, std::vector<int>& segments) {
    const std::filesystem::path root(options.dataDir);
    // World 2, level 5 gives "World2/Level_2_5.json", the same name under GridLevels and under
    // Segments.
    const std::string file = "World" + std::to_string(options.world) + "/Level_" + std::to_string(options.world) + "_" +
                             std::to_string(options.level) + ".json";
    const auto levelText = ReadText(root / "GridLevels" / file);
    const auto segmentText = ReadText(root / "Segments" / file);
    const auto recordsText = ReadText(root / "levels.json");
    if (!levelText || !segmentText || !recordsText) return "the level's files or levels.json cannot be read";
    std::vector<std::string> faults;
    const auto shipped = levels::ReadLevelBoard(*levelText, file, faults);
    const LevelRecords records = LevelRecords::Parse(*recordsText);
    const auto& world = records.World(options.world);
    // A record without a levelID counts as -1, which matches no level the command line accepts.
    const auto record = std::find_if(world.begin(), world.end(),
                                     [&](const nlohmann::json& r) { return r.value("levelID", -1) == options.level; });
    if (!shipped || record == world.end()) return "the level's file or its record cannot be read";
    const auto facts = levels::ReadRecord(*record, faults);
    if (!facts) return "the level's record cannot be read";
    board = *shipped;
    const nlohmann::json segmentFile = nlohmann::json::parse(*segmentText);
    for (const auto& value : segmentFile.at("Round1Segments")) segments.push_back(value.get<int>());
    // Colours and excluded shapes are taken from the record whatever the options held. The
    // difficulty and the targets are taken from it only where they are unset, marked by a negative
    // number and by 0.
    options.colours = static_cast<int>(std::count(facts->hasColour.begin(), facts->hasColour.end(), true));
    options.excluded = facts->shapesNOTToInclude;
    if (options.difficulty < 0) options.difficulty = record->value("difficulty", 0);
    // Tuning starts from a single number of seeds per statue, so the highest of the record's
    // targets is taken.
    if (options.targets == 0)
        options.targets = *std::max_element(facts->colourTargets.begin(), facts->colourTargets.end());
    return std::nullopt;
}

// What the tuning came to, the files written (if any) and the record to copy into levels.json.
void PrintTuned(const TunedLevel& tuned, int difficulty, const std::string& written, std::ostream& out) {
    out << "level " << tuned.record.worldID << "_" << tuned.record.levelID << ": " << tuned.record.swipeCount
        << " moves, the bot wins " << std::lround(tuned.winRate * 100) << " % with " << tuned.movesLeft
        << " moves left (median)\n"
        << written << "its record for levels.json:\n"
        << RecordText(tuned.record, difficulty) << "\n";
}

int Retune(GenerateOptions options, std::ostream& out, std::ostream& progress) {
    LevelBoard board;
    std::vector<int> segments;
    // Has to run before the tuner is built, because it fills the board, the segments and the
    // missing options. `options` is a copy, so the caller's values stay as they were.
    if (auto fault = ReadShipped(options, board, segments)) {
        progress << "tamo: " << *fault << "\n";
        return 1;
    }
    const QuietLog quiet;
    LevelTuner tuner(options, board, segments);
    const TunedLevel tuned = tuner.Tune(progress);
    PrintTuned(tuned, options.difficulty, "", out);
    return 0;
}

}  // namespace

int RunLevelsGenerate(GenerateOptions options, std::ostream& out, std::ostream& progress) {
    if (auto fault = OptionsFault(options)) {
        progress << "tamo: " << *fault << "\n";
        return 2;
    }
    if (auto fault = DataFolderFault(options.dataDir)) {
        progress << "tamo: " << *fault << "\n";
        return 1;
    }
    // Branches off before the difficulty is derived: Retune must still see a negative value to
    // know that it should take the shipped record's difficulty.
    if (options.retune) return Retune(options, out, progress);
    // A goal of 0.6 gives 1 (medium); from 0.75 on it gives 0 (easy), and below 0.45 it gives 2
    // (hard).
    if (options.difficulty < 0) options.difficulty = Difficulty(options.winRate);
    const std::string name = std::to_string(options.world) + "_" + std::to_string(options.level);
    // Silences the log until the function returns, so the progress lines are not buried by the
    // games' messages.
    const QuietLog quiet;
    std::optional<TunedLevel> best;
    LevelBoard bestBoard;
    for (int b = 0; b < options.boards; ++b) {
        // Every board starts its own generator, so it does not depend on how many draws the board
        // before it used. The level's number is unique for worlds and levels 0 to 7 (2_3 gives
        // 20), and the boards count down from -1.
        std::mt19937_64 rng(RunSeed(options.seed, options.world * 8 + options.level + 1, -1 - b));
        const std::optional<LevelBoard> board = ProposeBoard(options, rng);
        if (!board) {
            progress << "tamo: the cell mix does not fit a " << options.rows << "x" << options.cols << " board\n";
            return 2;
        }
        progress << "board " << b + 1 << " of " << options.boards << ":\n";
        LevelTuner tuner(options, *board, EnclosedSegments(*board));
        const TunedLevel tuned = tuner.Tune(progress);
        // With a goal of 0.6, a board won at 0.65 replaces one won at 0.45. The strict comparison
        // keeps the earlier board on a tie.
        if (!best || std::abs(tuned.winRate - options.winRate) < std::abs(best->winRate - options.winRate)) {
            best = tuned;
            bestBoard = *board;
        }
    }
    // Empty only when `boards` is below 1 and the loop never ran.
    if (!best) return 2;
    const std::filesystem::path root(options.outDir);
    const std::string file = "World" + std::to_string(options.world) + "/Level_" + name + ".json";
    // Files are written once all the boards are tuned, so a run that stops earlier leaves none. If
    // the level file fails, the segment file is not tried; if the segment file fails, the level
    // file stays on disk.
    if (!WriteText(root / "GridLevels" / file, LevelFileText(bestBoard)) ||
        !WriteText(root / "Segments" / file, SegmentFileText(bestBoard, EnclosedSegments(bestBoard)))) {
        progress << "tamo: cannot write the level's files under " << options.outDir << "\n";
        return 1;
    }
    PrintTuned(*best, options.difficulty,
               "wrote " + (root / "GridLevels" / file).string() + " and " + (root / "Segments" / file).string() + "\n",
               out);
    return 0;
}

}  // namespace tamo
