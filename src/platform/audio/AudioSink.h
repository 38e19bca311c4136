#pragma once
// Where the mixed sound goes: the sound device, a WAV file, or nowhere (the null sink). Where
// nobody listens the players still move on at the game's pace, so the game runs the same with
// and without a device, but no sound is made.
#include <cstdint>

namespace platform {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Write(const float* stereo, int frames) = 0;
    // Whether anyone hears what this sink is given; when no sink does, nothing is mixed.
    virtual bool listens() const { return true; }
};

class NullSink final : public AudioSink {
public:
    void Write(const float*, int frames) override { frames_ += frames; }
    bool listens() const override { return false; }
    std::int64_t frames() const { return frames_; }

private:
    std::int64_t frames_ = 0;
};

}  // namespace platform
