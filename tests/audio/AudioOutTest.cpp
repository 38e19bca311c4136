// The sound from the command line: --audio-out's file lasts the run's frames, a file that cannot
// be written stops the run before it starts, and a window without a sound device plays on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "support/RunProgram.h"
#include "support/ScratchSaves.h"

namespace {

TEST(AudioOut, AHeadlessRunWritesAsMuchSoundAsItPlayedFrames) {
    test_support::ScratchSaves saves("audio-out");
    std::filesystem::create_directories(saves.folder());
    const auto wav = saves.folder() / "run.wav";
    const auto run = testsupport::RunTamo("--headless --level 0_0 --frames 90 --seed 1 --save-dir '" +
                                          saves.folder().string() + "/save' --audio-out '" + wav.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(std::filesystem::file_size(wav), 44u + 90u * 800u * 4u) << "90 frames of 1/60 s, stereo 16-bit";
}

TEST(AudioOut, AFileThatCannotBeWrittenStopsTheRun) {
    const auto run = testsupport::RunTamo("--headless --level 0_0 --frames 5 --audio-out /nonexistent-folder/x.wav",
                                          /*mergeErrors=*/true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("the sound cannot be written to /nonexistent-folder/x.wav"), std::string::npos) << run.out;
}

// A damaged recipe file stops the run before it starts and names the file; none crashes it.
TEST(AudioOut, ADamagedRecipeFileStopsTheRunAndNamesIt) {
    test_support::ScratchSaves saves("audio-damaged");
    const std::pair<const char*, const char*> damages[] = {
        {"{\"half\": ", "audio/music: [json.exception.parse_error"},
        {"[]", "audio/music is not a table of recipes by name"},
        {"\"music\"", "audio/music is not a table of recipes by name"},
    };
    for (const auto& [text, message] : damages) {
        const auto data = saves.folder() / "data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::filesystem::copy(TAMO_DATA_DIR, data, std::filesystem::copy_options::recursive);
        std::ofstream(data / "audio" / "music.json", std::ios::trunc) << text;
        const auto run = testsupport::RunTamo("--headless --level 0_0 --frames 5 --data-dir '" + data.string() +
                                                  "' --save-dir '" + saves.folder().string() + "/save'",
                                              /*mergeErrors=*/true);
        EXPECT_EQ(run.exitCode, 1) << text << ": " << run.out;
        EXPECT_NE(run.out.find(message), std::string::npos) << text << ": " << run.out;
    }
}

// On a machine without a sound device (these, under Xvfb) the window says so in one line, and
// none of the sound libraries' own complaints reach the terminal; with a device it says nothing.
TEST(AudioOut, AWindowWithoutASoundDeviceSaysSoOnceAndPlaysOn) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (run under xvfb-run)";
    test_support::ScratchSaves saves("audio-window");
    std::filesystem::create_directories(saves.folder());
    const auto wav = saves.folder() / "window.wav";
    const auto run = testsupport::RunTamo("--level 0_0 --frames 60 --seed 1 --screenshot '" +
                                              (saves.folder() / "shot.png").string() + "' --save-dir '" +
                                              saves.folder().string() + "/save' --audio-out '" + wav.string() + "'",
                                          /*mergeErrors=*/true);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("ALSA"), std::string::npos) << run.out;
    int soundLines = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) soundLines += line.find("sound") != std::string::npos;
    EXPECT_LE(soundLines, 1) << run.out;
    // A window's frames last as long as they take: at least the 60 it showed are heard.
    EXPECT_GE(std::filesystem::file_size(wav), 44u + 60u * 800u * 4u);
}

}  // namespace
