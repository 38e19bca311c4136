#pragma once
// The sound device through SDL audio. The game pushes each frame's mix into the device's queue,
// so all mixing stays on the main thread; the queue is kept a few frames ahead of the device.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioSink.h"

namespace platform {

class SdlAudioSink final : public AudioSink {
public:
    // The device, or null when there is none. Opening it is done with standard error silenced:
    // on a machine without a sound card the sound libraries below SDL print screens of errors
    // before SDL gives up, and none of that helps a player.
    static std::unique_ptr<SdlAudioSink> OpenQuietly();
    ~SdlAudioSink() override;
    void Write(const float* stereo, int frames) override;

private:
    explicit SdlAudioSink(std::uint32_t device) : device_(device) {}
    std::uint32_t device_;
};

}  // namespace platform
