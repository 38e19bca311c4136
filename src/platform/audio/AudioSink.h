#pragma once
// Where the mixed sound goes: the sound device, a WAV file, or nowhere (the null sink, which
// still takes every block so the game runs the same with and without a device).
#include <cstdint>

namespace platform {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Write(const float* stereo, int frames) = 0;
};

class NullSink final : public AudioSink {
public:
    void Write(const float*, int frames) override { frames_ += frames; }
    std::int64_t frames() const { return frames_; }

private:
    std::int64_t frames_ = 0;
};

}  // namespace platform
