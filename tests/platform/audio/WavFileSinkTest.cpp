// The WAV file of --audio-out: 48 kHz stereo 16-bit, its sizes right once closed, samples as played.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/audio/WavFileSink.h"
#include "support/Files.h"

namespace {

// Copies the four bytes rather than casting the pointer, so the offset need not be aligned. The
// bytes are read in the machine's own order.
std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(WavFileSink, WritesWhatItIsGivenWithAHeaderThatSaysSo) {
    // The process id keeps test runs at the same time from writing to one file.
    const auto path = std::filesystem::temp_directory_path() / ("tamo-wav-" + std::to_string(::getpid()) + ".wav");
    {
        // The sink lives in its own block so that it is destroyed, and the file finished, before
        // the bytes are read back.
        auto sink = platform::WavFileSink::Create(path.string());
        ASSERT_NE(sink, nullptr);
        const float block[] = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -0.25f};
        sink->Write(block, 3);
        // Repeats the first frame, so four frames are written in two calls.
        sink->Write(block, 1);
    }
    const std::string bytes = test_support::ReadBytes(path);
    std::filesystem::remove(path);
    ASSERT_EQ(bytes.size(), 44u + 4 * 4);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(bytes, 24), 48000u);
    EXPECT_EQ(U32(bytes, 40), 16u) << "four frames of four bytes";
    std::int16_t samples[8];
    std::memcpy(samples, bytes.data() + 44, sizeof samples);
    EXPECT_EQ(samples[1], 32767);
    EXPECT_EQ(samples[2], -32767);
    EXPECT_EQ(samples[4], 32767) << "clamped";
    // -0.25 * 32767 is -8191.75, so the result shows rounding to the nearest value, not cutting
    // off.
    EXPECT_EQ(samples[5], -8192);
}

TEST(WavFileSink, AFileThatCannotBeMadeGivesNoSink) {
    EXPECT_EQ(platform::WavFileSink::Create("/nonexistent-folder/out.wav"), nullptr);
}

}  // namespace
