#pragma once
// Writes everything the mixer plays to a WAV file: 48 kHz, stereo, 16-bit. The header's sizes
// are written when the file is closed, so a file cut short still has its sound.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/audio/AudioSink.h"

namespace platform {

class WavFileSink final : public AudioSink {
public:
    // The sink, or null when the file cannot be made.
    static std::unique_ptr<WavFileSink> Create(const std::string& path);
    ~WavFileSink() override;
    void Write(const float* stereo, int frames) override;
    std::int64_t frames() const { return frames_; }

private:
    explicit WavFileSink(std::FILE* file) : file_(file) {}
    void WriteHeader();

    std::FILE* file_;
    std::int64_t frames_ = 0;
};

}  // namespace platform
