#pragma once
// The player's sound settings as the game holds them while it runs. The menus own them: they
// load and save them and set them here; the sound side only reads them and follows their
// changes. Until a menu sets them every sound is on and every kind, the binaural tones too, is at
// full volume.
#include <array>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/World.h"

namespace audio {

class SoundSettings : public platform::System {
public:
    explicit SoundSettings(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}

    // The settings of the world the game runs in.
    static SoundSettings& Current() { return platform::World::Current().Get<SoundSettings>(); }

    bool sfxOn() const { return sfxOn_; }
    bool musicOn() const { return musicOn_; }
    float hypnoticVolume() const { return hypnoticVolume_; }  // 0..1, the binaural tones' level
    // 0..1, how loud each kind plays while it is on. The binaural tones' level is the hypnotic
    // volume above, so their kind keeps full volume here.
    float volume(platform::SoundKind kind) const { return volumes_[static_cast<std::size_t>(kind)]; }

    // Each setter tells its event only when the value really changes.
    void SetSfxOn(bool on) { SetAndTell(sfxOn_, on, sfxChanged); }
    void SetMusicOn(bool on) { SetAndTell(musicOn_, on, musicChanged); }
    void SetHypnoticVolume(float volume) { SetAndTell(hypnoticVolume_, platform::Clamp01(volume), hypnoticChanged); }
    void SetVolume(platform::SoundKind kind, float volume) {
        float& field = volumes_[static_cast<std::size_t>(kind)];
        if (field == platform::Clamp01(volume)) return;
        field = platform::Clamp01(volume);
        volumeChanged.Invoke(kind);
    }

    platform::Event<bool> sfxChanged;
    platform::Event<bool> musicChanged;
    platform::Event<float> hypnoticChanged;
    platform::Event<platform::SoundKind> volumeChanged;

private:
    template <class T>
    static void SetAndTell(T& field, T value, platform::Event<T>& changed) {
        if (field == value) return;
        field = value;
        changed.Invoke(value);
    }

    bool sfxOn_ = true;
    bool musicOn_ = true;
    float hypnoticVolume_ = 1.0f;
    std::array<float, platform::kSoundKinds> volumes_{1, 1, 1, 1};
};

}  // namespace audio
