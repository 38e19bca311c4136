/*
 * Turns the command line into one run of the program and returns its exit status. The options are
 * bound to local variables first, so parsing both checks the values and fills them in. After that
 * a chosen subcommand does its work and returns; without one the game is played, headless or in a
 * window. Both ways of playing share one set of run options, which a replay and the bot's time cap
 * may still adjust between parsing and the start.
 */
#include "app/App.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/LanguageCheck.h"
#include "app/SaveCommands.h"
#include "app/WindowFrontEnd.h"
#include "app/bot/Journey.h"
#include "app/levels/DesignerCommands.h"
#include "app/levels/LevelCheck.h"
#include "app/levels/LevelsBot.h"
#include "platform/core/Log.h"
#include "progress/SaveStores.h"
#include "ui/LocalisationManager.h"

namespace tamo {
namespace {

// A whole number of 0 or more, with a message a person can act on.
CLI::Validator WholeNumber(const std::string& what) {
    // The validator is called during parsing, after this function has returned, so it holds its
    // own copy of the text. By CLI11's convention an empty result accepts the value and any other
    // text is the error message.
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            // Signs, spaces and exponents fail the digit test, so "-5" and "1e3" are refused. Up
            // to 11 digits pass: 99999999999 is accepted here, and whether it fits is left to the
            // conversion into the option's own type.
            const bool digits = !text.empty() && text.size() < 12 &&
                                std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
            return digits ? std::string() : "needs a whole number of " + what + " (0 or more), not '" + text + "'";
        },
        "N", "WholeNumber");
}

// A number of seconds above 0. Infinity and NaN are refused: either would lift the cap on game
// time, so a run that never ends would never stop.
CLI::Validator Seconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The text is converted here just to test it; CLI11 converts it again for the option's
            // variable. "0.5" passes, while "0", "-1" and "abc" are refused.
            double seconds = 0;
            const bool number = CLI::detail::lexical_cast(text, seconds);
            return number && std::isfinite(seconds) && seconds > 0
                       ? std::string()
                       : "needs a number of seconds above 0, not '" + text + "'";
        },
        "", "Seconds");
}

// A folder named on the command line. An empty name is refused rather than taken as unset,
// which would quietly use the player's own save folder or the built-in data.
CLI::Validator Folder() {
    return CLI::Validator(
        [](std::string& text) {
            return text.empty() ? std::string("needs a folder, not an empty value") : std::string();
        },
        "", "Folder");
}

// What the terminal shows of the log: warnings and errors unless asked for more.
void AddLogOption(CLI::App& app) {
    app.add_option_function<std::string>(
           "--log",
           [](const std::string& text) {
               const std::optional<platform::LogLevel> level = platform::ParseLogLevel(text);
               // Thrown while parsing, this is a CLI::ParseError like the library's own, so
               // RunApp's handler prints it and ends with status 2.
               if (!level)
                   throw CLI::ValidationError("--log", "needs debug, info, warning or error, not '" + text + "'");
               platform::Log::SetEchoLevel(*level);
           },
           "what the log shows: debug, info, warning (the default) or error")
        ->type_name("LEVEL");
}

// The options keep references to run and headless and write through them during parsing, so both
// must outlive the call to parse. An option that is not given leaves its variable at the value it
// had.
void AddRunOptions(CLI::App& app, RunOptions& run, bool& headless) {
    app.add_flag("--headless", headless, "play without window or audio device, as fast as possible");
    app.add_option("--frames", run.frames, "stop after this many frames")->check(WholeNumber("frames"));
    app.add_option("--level", run.level, "go straight to level L of world W (both from 0)")->type_name("W_L");
    app.add_option("--level-file", run.levelFile, "a level file that is not in data/")->type_name("F");
    app.add_option("--segment-file", run.segmentFile, "the segment file of that level")->type_name("F");
    app.add_option(
           "--level-record", run.levelRecord,
           "the level record of that level (one entry of levels.json); with --level it stands in for that level's own")
        ->type_name("F");
    app.add_option("--script", run.script, "scripted input, a file or - for standard input")->type_name("F|-");
    app.add_flag("--bot", run.bot, "an automatic player that uses the game's own move search");
    app.add_option("--seed", run.seed, "one seeded generator for every random draw")->check(WholeNumber("a seed"));
    app.add_option("--max-seconds", run.maxSeconds, "stop after this many seconds of game time")
        ->check(Seconds())
        ->type_name("S");
    app.add_flag("--dump", run.dump, "print the board as JSON at the end");
    app.add_flag("--report", run.report, "print a JSON summary at the end");
    app.add_option("--save-dir", run.saveDir, "where saves live (default $XDG_DATA_HOME/tamo)")
        ->check(Folder())
        ->type_name("D");
    app.add_option("--data-dir", run.dataDir, "where the game's data is")->check(Folder())->type_name("D");
    // The accepted codes come from LocalisationManager, but the list shown in the help is written
    // out by hand below, so a new language needs both.
    app.add_option("--language", run.language, "play in this language, kept as the player's choice")
        ->check(CLI::IsMember(
            std::vector<std::string>(LocalisationManager::kCodes.begin(), LocalisationManager::kCodes.end())))
        ->type_name("en|zh|it|es|de|pt");
    app.add_option("--audio-out", run.audioOut, "write everything the game plays to this WAV file (48 kHz stereo)")
        ->type_name("F.wav");
    app.add_option("--replay", run.replay, "play a recorded game (from --record) to the same end")->type_name("F");
}

}  // namespace

int RunApp(int argc, char** argv) {
    CLI::App app{"Tamo: a sleeping girl dreams beside a board of seeds; throw seeds and trace shapes."};
    app.set_version_flag("--version", "tamo 0.1");
    WindowRunOptions windowed;
    // A reference into the window options, not a copy: what parsing and the later adjustments
    // write here reaches RunHeadless and RunWindowed alike.
    RunOptions& run = windowed.run;
    bool headless = false;
    AddRunOptions(app, run, headless);
    AddLogOption(app);
    app.add_option(
           "--screenshot", windowed.screenshot,
           "save the last frame as PNG: after --frames N, at the end of the script or the bot's game, else after " +
               std::to_string(kScreenshotFrames) + " frames")
        ->type_name("FILE");
    app.add_option_function<std::string>(
           "--window-size",
           [&windowed](const std::string& text) {
               // An empty fault means the size was accepted.
               if (const std::string fault = ParseWindowSize(text, windowed.width, windowed.height); !fault.empty()) {
                   throw CLI::ValidationError("--window-size", fault);
               }
           },
           "the window's size (default 1280x720; 720x1280 for portrait)")
        ->type_name("WxH");
    app.add_option("--record", windowed.record, "write what the player does in this window game as a replay")
        ->type_name("F");

    CLI::App* save = app.add_subcommand("save", "look into the saves");
    // Exactly one subcommand must follow, so a bare "save" is a parse error instead of falling
    // through to starting the game.
    save->require_subcommand(1);
    CLI::App* saveDump = save->add_subcommand("dump", "print both save stores as JSON");
    std::optional<std::string> dumpDir;
    saveDump->add_option("--save-dir", dumpDir, "where saves live (default $XDG_DATA_HOME/tamo)")
        ->check(Folder())
        ->type_name("D");
    CLI::App* levels = app.add_subcommand("levels", "tools for level designers");
    levels->require_subcommand(1);
    CLI::App* levelsCheck = levels->add_subcommand("check", "validate every level file and record of the data folder");
    // Separate from the game's own --data-dir: the check reads just this variable, so the option
    // has to come after "levels check". It stays unset when not given, and DataDirectory receives
    // it in that state.
    std::optional<std::string> checkDataDir;
    levelsCheck->add_option("--data-dir", checkDataDir, "where the game's data is")->check(Folder())->type_name("D");
    CLI::App* levelsBot = levels->add_subcommand("bot", "play every level with the bot and show how they play");
    LevelsBotOptions botOptions;
    std::optional<std::string> botDataDir;
    levelsBot->add_option("--runs", botOptions.runs, "games per level")->check(CLI::Range(1, 100000));
    levelsBot->add_option("--seed", botOptions.seed, "the seed the runs' seeds come from")
        ->check(WholeNumber("a seed"));
    levelsBot->add_flag("--json", botOptions.json, "print the table as JSON");
    levelsBot->add_option("--level", botOptions.level, "only this level (W_L) or world (W)");
    levelsBot->add_option("--max-seconds", botOptions.maxSeconds, "game seconds before a run counts as unfinished")
        ->check(Seconds())
        ->type_name("S");
    levelsBot->add_option("--data-dir", botDataDir, "where the game's data is")->check(Folder())->type_name("D");
    levelsBot->add_option("--jobs", botOptions.jobs, "games played at once (default: one per core)")
        ->check(CLI::Range(1, 1024));
    levelsBot->add_option("--csv", botOptions.csv, "also write the table as CSV (for levels plot)")->type_name("FILE");
    CLI::App* lang = app.add_subcommand("lang", "look into the language tables");
    lang->require_subcommand(1);
    CLI::App* langCheck = lang->add_subcommand(
        "check", "every table has English's keys, no empty value, and only characters its language's font draws");
    std::optional<std::string> langDataDir;
    langCheck->add_option("--data-dir", langDataDir, "where the game's data is")->check(Folder())->type_name("D");
    // Made before parsing because it is handed the levels command, and kept alive until its Run is
    // asked below.
    DesignerCommands designer(*levels);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version by throwing too. For those exit prints the text and
        // returns 0; its various codes for real errors are all folded into 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    // A CLI::App tests true when it was named on the command line. These checks come before the
    // replay and the game's set-up, so a subcommand returns without touching either.
    if (*saveDump) return RunSaveDump(dumpDir);
    // An empty result means there is nothing to return for the designer commands, and the checks
    // go on.
    if (auto code = designer.Run()) return *code;
    if (*langCheck) return RunLanguageCheck(DataDirectory(langDataDir), std::cout);
    if (*levelsCheck) return RunLevelsCheck(DataDirectory(checkDataDir), std::cout);
    if (*levelsBot) {
        botOptions.dataDir = DataDirectory(botDataDir);
        return RunLevelsBot(botOptions, std::cout, std::cerr);
    }
    // Has to come before the code below, which reads the screen size, bot and level settings from
    // run. A failure ends the program with the status it carries.
    if (auto failure = ApplyReplay(run)) {
        std::cerr << "tamo: " << failure->message << std::endl;
        return failure->status;
    }
    // The replay's screen size replaces whatever --window-size set.
    if (run.replay) {
        windowed.width = run.screenWidth;
        windowed.height = run.screenHeight;
    }
    // The bot's whole game is many levels long: one level's cap would stop it halfway.
    const bool wholeGame = run.bot && !run.level && !run.levelRecord && !run.levelFile;
    // Counting the option, not comparing its value, lets a cap given by the player win even if it
    // equals the default. So "--bot" gets kWholeGameSeconds, "--bot --max-seconds 60" keeps 60,
    // and "--bot --level 0_4" keeps the ordinary cap.
    if (wholeGame && app.count("--max-seconds") == 0) run.maxSeconds = kWholeGameSeconds;
    // A game's frames never wait for the disk.
    SaveStores::SetWritesInBackground(true);
    if (headless) {
        // These two settings sit outside run, so RunHeadless would not receive them; refusing the
        // combination tells the player instead of dropping the request silently.
        if (windowed.screenshot || windowed.record) {
            std::cerr << "tamo: --screenshot and --record need the window; leave out --headless" << std::endl;
            return 2;
        }
        return RunHeadless(run);
    }
    return RunWindowed(windowed);
}

}  // namespace tamo
