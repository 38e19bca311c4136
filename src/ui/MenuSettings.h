#pragma once
// The player's options the menus keep: effects, music and the binaural volume (in "Sound.es"),
// vibration ("Vibrate/Vibrate.es") and the language
// ("Language/currentLanguage.es"), whether play statistics are recorded ("Analytics/Analytics.es"), each saved in both
// stores the moment it changes and read back at the next start. The sound settings are published to
// audio::SoundSettings, which the sound side follows. The hint setting stays with the board, which saves it itself,
// and the upright-layout setting, in "Sound.es" too, with OrientationControl.
#include <array>
#include <string_view>

#include "progress/SavingScript.h"

namespace platform {
class World;
}

class MenuSettings : public SavingSystem::SavingScript {
public:
    static constexpr std::array<std::string_view, 6> kLanguages{"en", "zh", "it", "es", "de", "pt"};

    struct Values {
        bool sfxOn = true;
        bool musicOn = true;
        float binauralVolume = 1;  // 0..1
        bool vibrationOn = true;
        int language = 0;         // index into kLanguages
        bool analyticsOn = true;  // play statistics recorded on this machine
        bool operator==(const Values&) const = default;
    };

    explicit MenuSettings(platform::World& world) : world_(world) {}

    const Values& values() const { return values_; }
    void SetSfx(bool on);
    void SetMusic(bool on);
    void SetBinauralVolume(float volume);
    void SetVibration(bool on);
    void SetLanguage(int language);
    void SetAnalytics(bool on);

    void ILoadMethod() override;
    void ISaveMethod() override;
    void IResetSave() override;

private:
    void LoadSound();
    void LoadVibration();
    void LoadLanguage();
    void SaveSound();
    void StoreSound();
    void SaveVibration();
    void SaveLanguage();
    void LoadAnalytics();
    void SaveAnalytics();
    // Hands the sound settings and the vibration setting to the parts that heed them.
    void Publish();

    platform::World& world_;
    Values values_;
};
