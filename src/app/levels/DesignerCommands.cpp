/*
 * Declares the options of "levels generate" and "levels plot" and starts whichever command was
 * chosen. The constructor binds the options to members, parsing fills them, and Run reads them
 * afterwards, so the object has to stay at one address from construction until Run returns. Run
 * turns the raw level, size and cell texts into fields of the generate options and stops with exit
 * code 2 at the first one it cannot read.
 */
#include "app/levels/DesignerCommands.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/levels/DifficultyPlot.h"
#include "progress/LevelWorlds.h"

namespace tamo {
namespace {

// "RxC" into rows and columns; false when it is not two numbers.
bool ParseSize(const std::string& text, int& rows, int& cols) {
    const auto x = text.find('x');
    // Both sides need at least one character, because std::stoi throws on an empty string. The
    // limit of five characters admits "10x10" and keeps the numbers far from overflowing an int.
    // The range of the sides is checked later, by RunLevelsGenerate.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || text.size() > 5) return false;
    const std::string r = text.substr(0, x), c = text.substr(x + 1);
    const auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char d) { return d >= '0' && d <= '9'; });
    };
    // A second x lands in the columns part and fails here: "7x6x5" splits into "7" and "6x5".
    if (!digits(r) || !digits(c)) return false;
    rows = std::stoi(r);
    cols = std::stoi(c);
    return true;
}

}  // namespace

DesignerCommands::DesignerCommands(CLI::App& levels) : edit_(*levels.get_parent()) {
    generate_ = levels.add_subcommand("generate", "propose a level to constraints and tune it with the bot");
    GenerateOptions& o = generateOptions_;
    generate_->add_option("--level", level_, "the level to make (W_L): names its files and record")->required();
    generate_->add_option("--size", size_, "rows x columns (default 7x6)")->type_name("RxC");
    generate_->add_option("--cells", cells_, "cell states to place, e.g. Bubble=2,Glass_02=2,Block=2,Empty=4")
        ->type_name("STATE=N,...");
    generate_->add_option("--colours", o.colours, "colours dealt, the first N of red, blue, purple, turquoise")
        ->check(CLI::Range(1, 4));
    generate_->add_option("--exclude", o.excluded, "shapes never drawn as targets")
        ->delimiter(',')
        ->type_name("SHAPE,...");
    generate_->add_option("--seeded-rows", o.seededRows, "bottom rows that start full of seeds (default 2)")
        ->check(CLI::Range(0, 8));
    generate_->add_option("--targets", o.targets, "seeds per statue to start tuning from (default: from the size)")
        ->check(CLI::Range(1, 99));
    // The user gives a percentage but the tuning works with a share, so 60 is stored as 0.6. The
    // callback writes to a member, so it can run after the constructor has returned.
    generate_
        ->add_option_function<double>(
            "--win-rate", [&o](double percent) { o.winRate = percent / 100; },
            "the share of games the bot should win, in % (default 60)")
        ->check(CLI::Range(0.0, 100.0));
    generate_
        ->add_option("--difficulty", o.difficulty,
                     "the record's difficulty: 0 easy, 1 medium, 2 hard (default: from the win rate)")
        ->check(CLI::Range(0, 2));
    generate_->add_option("--boards", o.boards, "boards to propose; the nearest to the win rate is kept (default 3)")
        ->check(CLI::Range(1, 50));
    generate_->add_option("--runs", o.runs, "bot games per try (default 20)")->check(CLI::Range(1, 1000));
    generate_->add_option("--seed", o.seed, "the seed of the boards and of the bot's games");
    generate_->add_option("--jobs", o.jobs, "games played at once (default: one per core)")->check(CLI::Range(1, 1024));
    generate_->add_option("--out", o.outDir, "where GridLevels/ and Segments/ are written (default .)")->type_name("D");
    generate_->add_flag("--retune", o.retune, "keep the shipped board, edited by hand, and tune only its record");
    generate_->add_option("--data-dir", dataDir_, "where the game's data is")->type_name("D");

    plot_ = levels.add_subcommand("plot", "draw the difficulty curve from the table of levels bot --csv");
    plot_->add_option("--csv", csv_, "the table written by levels bot --csv")->required()->type_name("FILE");
    plot_->add_option("--out", png_, "the picture to write")->required()->type_name("FILE.png");
}

std::optional<int> DesignerCommands::Run() {
    // An empty answer from `edit_` passes the turn on to the commands below. A CLI::App converts
    // to true once it was given on the command line.
    if (auto code = edit_.Run()) return code;
    if (*plot_) return RunLevelsPlot(csv_, png_, std::cerr);
    if (!*generate_) return std::nullopt;
    const auto place = LevelWorlds::ParseLevelArgument(level_);
    // RunLevelsGenerate packs the two numbers as world * 8 + level + 1, which stays unique only up
    // to 7: 0_8 and 1_0 would both give 9.
    if (!place || place->first > 7 || place->second > 7) {
        std::cerr << "tamo: --level takes W_L (both 0 to 7), not '" << level_ << "'\n";
        return 2;
    }
    generateOptions_.world = place->first;
    generateOptions_.level = place->second;
    if (!ParseSize(size_, generateOptions_.rows, generateOptions_.cols)) {
        std::cerr << "tamo: --size takes RxC (rows x columns), not '" << size_ << "'\n";
        return 2;
    }
    if (auto fault = ParseCellMix(cells_, generateOptions_.cells)) {
        std::cerr << "tamo: --cells: " << *fault << "\n";
        return 2;
    }
    generateOptions_.dataDir = DataDirectory(dataDir_);
    return RunLevelsGenerate(generateOptions_, std::cout, std::cerr);
}

}  // namespace tamo
