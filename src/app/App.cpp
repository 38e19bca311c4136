#include "app/App.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "app/SaveCommands.h"

namespace tamo {
namespace {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until the game ends by itself
};

// A whole number of 0 or more, with a message a person can act on.
CLI::Validator WholeNumber(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            const bool digits = !text.empty() && text.size() < 12 &&
                                std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
            return digits ? std::string() : "needs a whole number of " + what + " (0 or more), not '" + text + "'";
        },
        "N", "WholeNumber");
}

// Game seconds rounded to the millisecond, so repeated runs print the same text.
double RoundedSeconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

int RunHeadless(const Options& options) {
    platform::Engine engine;
    const long frames = options.frames < 0 ? 600 : options.frames;
    engine.RunFrames(frames);
    const auto& clock = engine.world().clock();
    nlohmann::json out = {{"frames", clock.frameCount}, {"time", RoundedSeconds(clock.time)}};
    std::cout << out.dump() << std::endl;
    return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
    CLI::App app{"Tamo: a sleeping girl dreams beside a board of seeds; throw seeds and trace shapes."};
    app.set_version_flag("--version", "tamo 0.1");
    Options options;
    app.add_flag("--headless", options.headless, "play without window or audio device, as fast as possible");
    app.add_option("--frames", options.frames, "run this many frames, then stop")
        ->check(WholeNumber("frames"));
    CLI::App* save = app.add_subcommand("save", "look into the saves");
    save->require_subcommand(1);
    CLI::App* saveDump = save->add_subcommand("dump", "print both save stores as JSON");
    std::optional<std::string> saveDir;
    saveDump->add_option("--save-dir", saveDir, "where saves live (default $XDG_DATA_HOME/tamo)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (*saveDump) return RunSaveDump(saveDir);
    if (!options.headless) {
        platform::Log::Info("The window front end is not part of this build yet; running headless.");
    }
    return RunHeadless(options);
}

}  // namespace tamo
