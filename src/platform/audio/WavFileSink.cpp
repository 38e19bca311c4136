/*
 * Streams float stereo audio into a 16-bit PCM WAV file. Create opens the file and puts down a
 * header with zero sizes, Write appends samples and counts frames, and the destructor goes back to
 * the start and writes the header again from that count. Both headers are 44 bytes, so the second
 * covers the first exactly and leaves the samples alone.
 */
#include "platform/audio/WavFileSink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {
// Shifts put the low byte first, as RIFF wants: 48000 (0xBB80) becomes 80 BB 00 00.
void Put32(std::FILE* file, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, file);
}
void Put16(std::FILE* file, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, file);
}
}  // namespace

std::unique_ptr<WavFileSink> WavFileSink::Create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return nullptr;
    std::unique_ptr<WavFileSink> sink(new WavFileSink(file));
    sink->WriteHeader();
    return sink;
}

WavFileSink::~WavFileSink() {
    std::fseek(file_, 0, SEEK_SET);
    WriteHeader();
    std::fclose(file_);
}

void WavFileSink::WriteHeader() {
    // A frame is two 16-bit samples, so 100 frames take 400 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames_ * 4);
    std::fwrite("RIFF", 1, 4, file_);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    Put32(file_, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    Put32(file_, 16);
    Put16(file_, 1);  // integer PCM
    Put16(file_, 2);
    Put32(file_, kAudioRate);
    Put32(file_, kAudioRate * 4);
    Put16(file_, 4);
    Put16(file_, 16);
    std::fwrite("data", 1, 4, file_);
    Put32(file_, dataBytes);
}

void WavFileSink::Write(const float* stereo, int frames) {
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * 2);
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // Clamping first makes loud input flatten at the limit instead of wrapping to the opposite
        // sign; -1 gives -32767.
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f));
    }
    std::fwrite(pcm.data(), sizeof(std::int16_t), pcm.size(), file_);
    frames_ += frames;
}

}  // namespace platform
