/*
 * Keeps the player's options in one struct and moves them between two stores and the running game.
 * Loading reads the legacy store alone, puts a first-run value where an entry is absent, and
 * copies the result to the save store. A setter changes the struct, saves its own group to both
 * stores and, except for the language, publishes. Saving and publishing both read the struct, so
 * the new value must be in it before either runs.
 */
#include "ui/MenuSettings.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundSettings.h"
#include "audio/VibrateManager.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStores.h"
#include "round/Analytics.h"
#include "ui/LocalisationManager.h"

namespace {
constexpr std::string_view kSoundFile = "Sound.es";
constexpr std::string_view kSfxTag = "sfxToggleOn";
constexpr std::string_view kMusicTag = "musicToggleOn";
constexpr std::string_view kBinauralTag = "binauralVolume";  // percent
constexpr std::string_view kVibrateFile = "Vibrate/Vibrate.es";
constexpr std::string_view kVibrateKey = "shouldVibrate";
constexpr std::string_view kLanguageFile = "Language/currentLanguage.es";
constexpr std::string_view kLanguageKey = "currentLanguage";
constexpr std::string_view kAnalyticsFile = "Analytics/Analytics.es";
constexpr std::string_view kAnalyticsKey = "recordAnalytics";

int Percent(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f)); }

// One saved flag: its own value when the legacy store holds it, else its first-run value; `missing`
// learns that something has to be written.
bool LoadTagged(std::string_view tag, bool fallback, bool& missing) {
    const std::string key = SaveKeys::Tag(kSoundFile, tag);
    if (!SaveStores::LegacyExists(key)) {
        // The flag is raised here but not lowered, so one variable can gather the answer over
        // several calls.
        missing = true;
        return fallback;
    }
    return SaveStores::LegacyLoadBool(key, fallback);
}

}  // namespace

void MenuSettings::Publish() {
    platform::CurrentWorldScope scope(world_);
    auto& sound = world_.Get<audio::SoundSettings>();
    sound.SetSfxOn(values_.sfxOn);
    sound.SetMusicOn(values_.musicOn);
    sound.SetHypnoticVolume(values_.binauralVolume);
    world_.Get<audio::VibrateManager>().shouldVibrate = values_.vibrationOn;
    Analytics::SetRecording(values_.analyticsOn);
}

void MenuSettings::ILoadMethod() {
    LoadSound();
    LoadVibration();
    LoadLanguage();
    LoadAnalytics();
    // Publishing waits for all four groups; any earlier it would hand out values that have not
    // been read yet.
    Publish();
}

void MenuSettings::ISaveMethod() {
    SaveSound();
    SaveVibration();
    SaveLanguage();
    SaveAnalytics();
}

// Deletes the files but leaves values_ alone: the options in memory stay until the next load finds
// nothing and falls back, and a save before that load would write them out again.
void MenuSettings::IResetSave() {
    for (std::string_view file : {kSoundFile, kVibrateFile, kLanguageFile, kAnalyticsFile}) {
        SaveStores::LegacyDelete(SaveKeys::File(file));
        SaveStores::StoreDelete(SaveKeys::StoreFile(file));
    }
}

void MenuSettings::LoadSound() {
    // Each key falls back on its own: a save that lacks one keeps the others.
    bool missing = false;
    values_.sfxOn = LoadTagged(kSfxTag, true, missing);
    values_.musicOn = LoadTagged(kMusicTag, true, missing);
    const std::string volumeKey = SaveKeys::Tag(kSoundFile, kBinauralTag);
    if (SaveStores::LegacyExists(volumeKey)) {
        // Clamped as an integer before the division: a stored 40 gives 0.4, and a stored 250
        // counts as 100 and gives 1.
        values_.binauralVolume =
            static_cast<float>(std::clamp(SaveStores::LegacyLoadInt(volumeKey, 100), 0, 100)) / 100.0f;
    } else {
        missing = true;
        values_.binauralVolume = 1;
    }
    // What the legacy store held is copied into the save store; what it lacked is written to both.
    if (missing) {
        SaveSound();
    } else {
        StoreSound();
    }
}

// The three tags are written together, so changing one option rewrites the other two with their
// current values.
void MenuSettings::SaveSound() {
    SaveStores::LegacySave(SaveKeys::Tag(kSoundFile, kSfxTag), values_.sfxOn);
    SaveStores::LegacySave(SaveKeys::Tag(kSoundFile, kMusicTag), values_.musicOn);
    SaveStores::LegacySave(SaveKeys::Tag(kSoundFile, kBinauralTag), std::int32_t{Percent(values_.binauralVolume)});
    StoreSound();
}

// Kept apart from SaveSound so that LoadSound can fill the save store without rewriting a legacy
// store that was complete.
void MenuSettings::StoreSound() {
    const std::string file = SaveKeys::StoreFile(kSoundFile);
    SaveStores::StoreSave(kSfxTag, values_.sfxOn, file);
    SaveStores::StoreSave(kMusicTag, values_.musicOn, file);
    SaveStores::StoreSave(kBinauralTag, std::int32_t{Percent(values_.binauralVolume)}, file);
}

void MenuSettings::LoadVibration() {
    const std::string key = SaveKeys::File(kVibrateFile);
    // The legacy store keeps this flag under the file alone, while the save store needs a key as
    // well. An absent entry counts as on and is written to both at once, so the next load finds
    // it.
    if (!SaveStores::LegacyExists(key)) {
        values_.vibrationOn = true;
        SaveVibration();
        return;
    }
    values_.vibrationOn = SaveStores::LegacyLoadBool(key, true);
    SaveStores::StoreSave(kVibrateKey, values_.vibrationOn, SaveKeys::StoreFile(kVibrateFile));
}

void MenuSettings::SaveVibration() {
    SaveStores::LegacySave(SaveKeys::File(kVibrateFile), values_.vibrationOn);
    SaveStores::StoreSave(kVibrateKey, values_.vibrationOn, SaveKeys::StoreFile(kVibrateFile));
}

void MenuSettings::LoadLanguage() {
    const std::string key = SaveKeys::File(kLanguageFile);
    if (!SaveStores::LegacyExists(key)) {
        values_.language = 0;
        // Raised only when no language was saved. SaveLanguage then writes index 0, so the next
        // load takes the other path.
        world_.Get<LocalisationManager>().isNew = true;
        SaveLanguage();
        return;
    }
    // A number that names no language (a damaged or newer save) reads as English.
    const int saved = static_cast<int>(SaveStores::LegacyLoadInt(key, 0));
    // With six languages 0 to 5 pass, while 6 or -1 becomes 0. MenuSettingsJson indexes kLanguages
    // with this value unchecked, so it must stay in range.
    values_.language = saved >= 0 && saved < static_cast<int>(kLanguages.size()) ? saved : 0;
    // Only the save store receives the corrected index here; the legacy store keeps its number
    // until SaveLanguage runs.
    SaveStores::StoreSave(kLanguageKey, std::int32_t{values_.language}, SaveKeys::StoreFile(kLanguageFile));
}

void MenuSettings::SaveLanguage() {
    SaveStores::LegacySave(SaveKeys::File(kLanguageFile), std::int32_t{values_.language});
    SaveStores::StoreSave(kLanguageKey, std::int32_t{values_.language}, SaveKeys::StoreFile(kLanguageFile));
}

void MenuSettings::LoadAnalytics() {
    const std::string key = SaveKeys::File(kAnalyticsFile);
    if (!SaveStores::LegacyExists(key)) {
        values_.analyticsOn = true;
        SaveAnalytics();
        return;
    }
    // The legacy value wins: it replaces whatever the save store holds for this flag.
    values_.analyticsOn = SaveStores::LegacyLoadBool(key, true);
    SaveStores::StoreSave(kAnalyticsKey, values_.analyticsOn, SaveKeys::StoreFile(kAnalyticsFile));
}

void MenuSettings::SaveAnalytics() {
    SaveStores::LegacySave(SaveKeys::File(kAnalyticsFile), values_.analyticsOn);
    SaveStores::StoreSave(kAnalyticsKey, values_.analyticsOn, SaveKeys::StoreFile(kAnalyticsFile));
}

void MenuSettings::SetAnalytics(bool on) {
    values_.analyticsOn = on;
    SaveAnalytics();
    Publish();
}

void MenuSettings::SetSfx(bool on) {
    values_.sfxOn = on;
    SaveSound();
    Publish();
}

void MenuSettings::SetMusic(bool on) {
    values_.musicOn = on;
    SaveSound();
    Publish();
}

void MenuSettings::SetBinauralVolume(float volume) {
    // Clamped so that readers of values() can rely on 0..1. The exact fraction stays in memory;
    // only the saved copies are rounded to a percent.
    values_.binauralVolume = std::clamp(volume, 0.0f, 1.0f);
    SaveSound();
    Publish();
}

void MenuSettings::SetVibration(bool on) {
    values_.vibrationOn = on;
    SaveVibration();
    Publish();
}

void MenuSettings::SetLanguage(int language) {
    // Takes the nearest valid index, unlike LoadLanguage, which falls back to 0: 9 becomes 5 and
    // -3 becomes 0. Nothing is published, since Publish carries no language.
    values_.language = std::clamp(language, 0, static_cast<int>(kLanguages.size()) - 1);
    SaveLanguage();
}
