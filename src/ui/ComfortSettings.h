#pragma once
// The player's comfort and colour settings, beside the menu's others in "Comfort.es": the seed
// palette, the colour marks, whether the last few window games are recorded, the volume of the
// effects, the music and the ambience, how soon a hint shows, the size of the interface's texts
// and the speed of the round's animations. Each is saved in both stores the moment it changes
// and read back at the next start; each is handed to the piece that follows it (the drawing's
// art::ColourSight, the sound's SoundSettings, the board's HintPace, the interface's TextScale,
// the round's AnimationPace, the effects' MotionComfort).
#include "board/HintPace.h"
#include "platform/audio/AudioPlayer.h"
#include "progress/SavingScript.h"
#include "round/AnimationPace.h"

namespace platform {
class World;
}

class ComfortSettings : public SavingSystem::SavingScript {
public:
    struct Values {
        bool colourMarks = false;
        int palette = 0;  // index into art::ColourSight::Palettes()
        bool recordGames = false;
        // In percent. The binaural tones' level is the options' dream tones, saved with them.
        int effectsVolume = 100;
        int musicVolume = 100;
        int ambienceVolume = 100;
        HintPace::Delay hintDelay = HintPace::Delay::Normal;
        bool largeText = false;
        AnimationPace::Speed animationSpeed = AnimationPace::Speed::Normal;
        bool reduceMotion = false;  // no shakes, no turning background; fades stay
        bool operator==(const Values&) const = default;
    };

    // How much larger the texts are drawn with large text on.
    static constexpr float kLargeTextScale = 1.25f;

    explicit ComfortSettings(platform::World& world) : world_(world) {}

    const Values& values() const { return values_; }
    void SetColourMarks(bool on);
    void SetPalette(int palette);
    void SetRecordGames(bool on);
    // 0..1, kept to whole percents; only effects, music and ambience have one here.
    void SetVolume(platform::SoundKind kind, float volume);
    // 0..1 of that kind's volume (full for a kind without one here).
    float Volume(platform::SoundKind kind) const;
    void SetHintDelay(HintPace::Delay delay);
    void SetLargeText(bool on);
    void SetAnimationSpeed(AnimationPace::Speed speed);
    void SetReduceMotion(bool on);

    void ILoadMethod() override;
    void ISaveMethod() override;
    void IResetSave() override;

private:
    void Store();
    void Publish();

    platform::World& world_;
    Values values_;
};
