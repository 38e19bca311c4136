// Keyboard and gamepad scripts played on a level in a window and headless: both reach a capture
// and a throw and end in the same dump, the keys and the virtual pad heard through SDL both ways.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace {

// Level 0_2 starts with two red seeds side by side at (1,2) and (1,3): a dash, its first target.
// The cursor starts on cell 21 (3,3).
struct ControllerScript {
    const char* name;
    const char* text;
    const char* controller;
};

const ControllerScript kScripts[] = {
    {"keys",
     "settle\nkey Down\nkey Down\nkey Left\nkeydown Space\nkey Right\nkeyup Space\nsettle\n"
     "key Up\nkey Up\nkey Space\nsettle\n",
     "keyboard"},
    {"pad",
     "connect pad xbox\nsettle\nstick 0 -1 0.1\nstick 0 -1 0.1\npad dpleft\npaddown a\nstick 1 0 0.1\npadup a\n"
     "settle\nstick 0 1 0.1\npad x\nsettle\n",
     "gamepad"},
};

std::string LastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const auto start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

int Seeds(const nlohmann::json& dump) {
    int seeds = 0;
    for (const auto& cell : dump["cells"]) seeds += cell[1].get<int>() >= 0 ? 1 : 0;
    return seeds;
}

}  // namespace

TEST(ControllerWindowTest, KeyAndPadScriptsPlayToACaptureAndAThrowInAWindowAsHeadless) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
    const auto folder = std::filesystem::temp_directory_path() / ("tamo-controller-" + std::to_string(::getpid()));
    for (const ControllerScript& script : kScripts) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "script.txt") << script.text;
        const std::string common = "--level 0_2 --seed 1 --dump --script " + (folder / "script.txt").string();
        const auto headless = testsupport::RunTamo("--headless " + common + " --save-dir " + (folder / "a").string());
        const auto windowed = testsupport::RunTamo(common + " --save-dir " + (folder / "b").string() +
                                                   " --screenshot " + (folder / "shot.png").string());
        ASSERT_EQ(headless.exitCode, 0) << script.name << ": " << headless.out;
        ASSERT_EQ(windowed.exitCode, 0) << script.name << ": " << windowed.out;
        const auto dump = nlohmann::json::parse(LastLine(headless.out));
        EXPECT_EQ(dump["captures"], 1) << script.name;
        EXPECT_EQ(dump["controller"], script.controller) << script.name;
        EXPECT_EQ(Seeds(dump), 9) << script.name << ": 10 seeds, 2 captured, 1 thrown";
        EXPECT_EQ(LastLine(windowed.out), LastLine(headless.out)) << script.name;
        std::filesystem::remove_all(folder);
    }
}
