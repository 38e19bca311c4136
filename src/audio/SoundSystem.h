#pragma once
// The game's sound, installed in the world that plays it: the clip library of data/audio's
// recipes, the controller's pools and catalogues, the triggers under the player's settings, and
// the output (the sound device or the null sink, and a WAV file when asked). It listens to the
// sound controller's requests as one of its sinks and moves its fades on at every frame.
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "audio/SoundPlayback.h"
#include "audio/SoundTriggers.h"
#include "platform/audio/AudioSink.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/scene/World.h"

namespace audio {

struct SoundOutput {
    bool device = false;                 // try the sound device (window runs)
    std::optional<std::string> wavFile;  // also write everything played here
    std::optional<std::uint64_t> seed;   // the sound side's own chance; unpredictable without
    // Long clips are there the frame after they are asked for (a headless run writing its sound,
    // whose game time runs faster than any background work); otherwise they come when made.
    bool waitForClips = false;
    std::unique_ptr<platform::AudioSink> listener;  // one more that hears it all (tools, tests)
};

// Reads and parses the sound files of a data folder on another thread while the game sets
// itself up, so that the first Start on that folder finds them read (a headless game starts
// its sound a millisecond after it begins, and the files take longer than that to parse).
// Start waits for the reading; so does this, should nothing have asked for it.
class SoundFilesAhead {
public:
    explicit SoundFilesAhead(std::string dataDir);
    ~SoundFilesAhead();
    SoundFilesAhead(const SoundFilesAhead&) = delete;
    SoundFilesAhead& operator=(const SoundFilesAhead&) = delete;
};

class SoundSystem : public platform::System {
public:
    explicit SoundSystem(platform::World& world);
    ~SoundSystem() override;
    void OnPhase(platform::Phase phase, platform::World& world) override;

    // Loads the catalogue and recipes of the data folder and opens the output; the reason when
    // it cannot. Without a sound device the game plays on with the null sink, saying so once.
    std::optional<std::string> Start(SoundOutput output);
    bool started() const { return playback_ != nullptr; }

    SoundPlayback& playback() { return *playback_; }
    SoundTriggers& triggers() { return *triggers_; }

    // One request of the sound controller; before Start it can only be refused.
    void Receive(const SoundRequest& request);

    static constexpr float kStartSoundDelay = 0.5f;
    static constexpr float kMasterVolume = 0.8f;

private:
    // The sinks: whether anyone hears them (a device, a file or a listener), or none with the
    // reason in `error`.
    std::optional<bool> OpenOutput(SoundOutput& output, std::string& error);
    void RequestShortSounds(const SoundCatalogue& catalogue);

    platform::World& world_;
    std::unique_ptr<platform::ClipLibrary> library_;
    std::unique_ptr<SoundPlayback> playback_;
    std::unique_ptr<SoundTriggers> triggers_;
    std::shared_ptr<SoundSystem*> self_;  // the request sink's way here; emptied when this goes
    double startSoundAt_ = -1;
};

}  // namespace audio
