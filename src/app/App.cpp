#include "app/App.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "platform/Engine.h"

namespace tamo {

int RunApp(int argc, char** argv) {
    CLI::App app{"Tamo: a sleeping girl dreams beside a board of seeds"};
    bool headless = false;
    long frames = 0;
    app.add_flag("--headless", headless, "play without window or audio device, as fast as possible");
    app.add_option("--frames", frames, "run this many frames, then stop")->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    platform::Engine engine;
    engine.RunFrames(frames);
    std::printf("{\"frames\":%ld,\"time\":%.4f}\n", engine.world().clock().frameCount, engine.world().clock().time);
    return 0;
}

}  // namespace tamo
