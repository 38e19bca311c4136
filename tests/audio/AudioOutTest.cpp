// --audio-out as a player uses it: the file of a headless run lasts its frames; a file that
// cannot be written stops the run before it starts, saying which.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
