#include "platform/audio/SdlAudioSink.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {
// Frames the device's queue holds ahead: enough to ride out a slow frame, little enough that a
// pop is heard with its seed.
constexpr Uint32 kLeadFrames = kAudioRate / 20;  // 50 ms
constexpr Uint32 kMostFrames = kAudioRate / 4;   // beyond this the game runs ahead of the device
constexpr Uint32 kBytesPerFrame = 2 * sizeof(float);

// Standard error pointed at /dev/null while alive.
class SilencedStandardError {
public:
    SilencedStandardError() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~SilencedStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    SilencedStandardError(const SilencedStandardError&) = delete;
    SilencedStandardError& operator=(const SilencedStandardError&) = delete;

private:
    int saved_;
};
}  // namespace

std::unique_ptr<SdlAudioSink> SdlAudioSink::OpenQuietly() {
    SilencedStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    // The audio subsystem is left up, without a device too, until the process ends: quitting it
    // waits for its device-watching thread to wake, a tenth of a second at every start and exit.
    if (device == 0) return nullptr;
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioSink>(new SdlAudioSink(device));
}

SdlAudioSink::~SdlAudioSink() { SDL_CloseAudioDevice(device_); }

void SdlAudioSink::Write(const float* stereo, int frames) {
    const Uint32 queued = SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
    if (queued > kMostFrames) return;  // drop this block rather than let the sound lag further
    if (queued < kLeadFrames) {
        // Starting, or after a stall: a little silence ahead keeps the device from running dry.
        const std::vector<float> silence(static_cast<std::size_t>(kLeadFrames - queued) * 2, 0.0f);
        SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
    }
    SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames) * kBytesPerFrame);
}

}  // namespace platform
