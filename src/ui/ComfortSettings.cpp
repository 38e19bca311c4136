/*
 * Keeps the comfort values in memory, writes them to two stores and copies them into the world's
 * systems that act on them. A setter changes its value, saves the whole set and, where a system
 * follows the value, publishes the whole set too. Loading reads the legacy store alone, brings the
 * second store into line with it and then publishes. A new setting therefore needs a tag, a line
 * in the load and in both save lists, and one in Publish if a system follows it.
 */
#include "ui/ComfortSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundSettings.h"
#include "effects/MotionComfort.h"
#include "platform/ui/TextScale.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStores.h"
#include "ui/ColourSight.h"

using platform::SoundKind;

namespace {
// Both stores use these same tags. A renamed tag is not found at the next load, so that setting
// falls back to its default.
constexpr std::string_view kFile = "Comfort.es";
constexpr std::string_view kMarksTag = "colourMarks";
constexpr std::string_view kPaletteTag = "seedPalette";
constexpr std::string_view kRecordTag = "recordGames";
constexpr std::string_view kEffectsTag = "effectsVolume";  // percent
constexpr std::string_view kMusicTag = "musicVolume";
constexpr std::string_view kAmbienceTag = "ambienceVolume";
constexpr std::string_view kHintDelayTag = "hintDelay";
constexpr std::string_view kLargeTextTag = "largeText";
constexpr std::string_view kAnimationSpeedTag = "animationSpeed";
constexpr std::string_view kReduceMotionTag = "reduceMotion";
constexpr SoundKind kVolumeKinds[] = {SoundKind::Effects, SoundKind::Music, SoundKind::Ambience};

int PaletteCount() { return static_cast<int>(ColourSight::Palettes().size()); }
// The percent of that kind in `values`; none for the tones, whose level is the dream tones'.
template <class V>
auto VolumeField(V& values, SoundKind kind) -> decltype(&values.effectsVolume) {
    // V is deduced as const or plain Values, so the same lookup gives Volume a pointer to read
    // through and SetVolume one to write through. Callers must check for null, which is the answer
    // for the tones.
    switch (kind) {
        case SoundKind::Effects: return &values.effectsVolume;
        case SoundKind::Music: return &values.musicVolume;
        case SoundKind::Ambience: return &values.ambienceVolume;
        case SoundKind::Tones: break;
    }
    return nullptr;
}

// Clamps before rounding to the nearest percent: 0.456 becomes 46 and 1.3 becomes 100.
int Percent(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f)); }
}  // namespace

void ComfortSettings::ILoadMethod() {
    // Each key falls back on its own: a save that lacks one keeps the others.
    bool missing = false;
    // Besides reading the value, both helpers note an absent key in `missing`, which decides below
    // how much is written back.
    const auto flag = [&missing](std::string_view tag, bool fallback) {
        const std::string key = SaveKeys::Tag(kFile, tag);
        if (!SaveStores::LegacyExists(key)) missing = true;
        return SaveStores::LegacyLoadBool(key, fallback);
    };
    // A number out of its range (an older or edited save) is brought back to the nearest one.
    const auto number = [&missing](std::string_view tag, int fallback, int most) {
        const std::string key = SaveKeys::Tag(kFile, tag);
        if (!SaveStores::LegacyExists(key)) missing = true;
        // With three palettes the top is 2, so a saved 9 loads as 2 and a saved -4 as 0.
        return std::clamp(static_cast<int>(SaveStores::LegacyLoadInt(key, fallback)), 0, most);
    };
    values_.colourMarks = flag(kMarksTag, false);
    values_.recordGames = flag(kRecordTag, false);
    values_.palette = number(kPaletteTag, 0, PaletteCount() - 1);
    values_.effectsVolume = number(kEffectsTag, 100, 100);
    values_.musicVolume = number(kMusicTag, 100, 100);
    values_.ambienceVolume = number(kAmbienceTag, 100, 100);
    // The number is bounded before the cast, so a stray saved value cannot turn into a delay
    // beyond the last one. The animation speed below is handled the same way.
    values_.hintDelay = static_cast<HintPace::Delay>(number(kHintDelayTag, 0, HintPace::kDelays - 1));
    values_.largeText = flag(kLargeTextTag, false);
    values_.animationSpeed =
        static_cast<AnimationPace::Speed>(number(kAnimationSpeedTag, 0, AnimationPace::kSpeeds - 1));
    values_.reduceMotion = flag(kReduceMotionTag, false);
    // One absent key is enough to write the full set to both stores, so the next load finds them
    // all. With nothing absent, just the second store is rewritten, which means the legacy values
    // win wherever the two differ.
    if (missing) {
        ISaveMethod();
    } else {
        Store();
    }
    // Needed after defaults as well as after saved values, so that the systems agree with values_
    // from here on.
    Publish();
}

// Writes the whole set whichever value changed, and ends with Store so that both stores hold the
// same values.
void ComfortSettings::ISaveMethod() {
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kMarksTag), values_.colourMarks);
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kPaletteTag), std::int32_t{values_.palette});
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kRecordTag), values_.recordGames);
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kEffectsTag), std::int32_t{values_.effectsVolume});
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kMusicTag), std::int32_t{values_.musicVolume});
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kAmbienceTag), std::int32_t{values_.ambienceVolume});
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kHintDelayTag), static_cast<std::int32_t>(values_.hintDelay));
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kLargeTextTag), values_.largeText);
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kAnimationSpeedTag), static_cast<std::int32_t>(values_.animationSpeed));
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kReduceMotionTag), values_.reduceMotion);
    Store();
}

// Here the file is a separate argument beside the bare tag, while the legacy store gets both
// combined into one key.
void ComfortSettings::Store() {
    const std::string file = SaveKeys::StoreFile(kFile);
    SaveStores::StoreSave(kMarksTag, values_.colourMarks, file);
    SaveStores::StoreSave(kPaletteTag, std::int32_t{values_.palette}, file);
    SaveStores::StoreSave(kRecordTag, values_.recordGames, file);
    SaveStores::StoreSave(kEffectsTag, std::int32_t{values_.effectsVolume}, file);
    SaveStores::StoreSave(kMusicTag, std::int32_t{values_.musicVolume}, file);
    SaveStores::StoreSave(kAmbienceTag, std::int32_t{values_.ambienceVolume}, file);
    SaveStores::StoreSave(kHintDelayTag, static_cast<std::int32_t>(values_.hintDelay), file);
    SaveStores::StoreSave(kLargeTextTag, values_.largeText, file);
    SaveStores::StoreSave(kAnimationSpeedTag, static_cast<std::int32_t>(values_.animationSpeed), file);
    SaveStores::StoreSave(kReduceMotionTag, values_.reduceMotion, file);
}

// Clears the saved copies but leaves values_ and the systems as they are. A setter called before
// the next load writes the full current set back.
void ComfortSettings::IResetSave() {
    SaveStores::LegacyDelete(SaveKeys::File(kFile));
    SaveStores::StoreDelete(SaveKeys::StoreFile(kFile));
}

void ComfortSettings::Publish() {
    auto& sight = world_.Get<ColourSight>();
    sight.marks = values_.colourMarks;
    sight.palette = values_.palette;
    auto& sound = world_.Get<audio::SoundSettings>();
    // The tones are left out of kVolumeKinds on purpose: Volume answers 1 for them, which would
    // overwrite the level they have in SoundSettings.
    for (SoundKind kind : kVolumeKinds) sound.SetVolume(kind, Volume(kind));
    world_.Get<HintPace>().delay = values_.hintDelay;
    world_.Get<platform::ui::TextScale>().factor = values_.largeText ? kLargeTextScale : 1.0f;
    world_.Get<AnimationPace>().speed = values_.animationSpeed;
    world_.Get<MotionComfort>().reduceMotion = values_.reduceMotion;
}

// Turns the stored percent back into a fraction: 45 gives 0.45.
float ComfortSettings::Volume(SoundKind kind) const {
    const int* field = VolumeField(values_, kind);
    return field != nullptr ? static_cast<float>(*field) / 100.0f : 1.0f;
}

void ComfortSettings::SetColourMarks(bool on) {
    values_.colourMarks = on;
    ISaveMethod();
    Publish();
}

void ComfortSettings::SetPalette(int palette) {
    values_.palette = std::clamp(palette, 0, PaletteCount() - 1);
    ISaveMethod();
    Publish();
}

// Nothing in Publish follows this value, so saving is enough; it can be read through values().
void ComfortSettings::SetRecordGames(bool on) {
    values_.recordGames = on;
    ISaveMethod();
}

void ComfortSettings::SetVolume(SoundKind kind, float volume) {
    int* field = VolumeField(values_, kind);
    // Comparing whole percents spares needless saves while a slider is dragged: going from 0.501
    // to 0.504 stays at 50 and returns here. The null test must come first, because the second one
    // reads through the pointer.
    if (field == nullptr || *field == Percent(volume)) return;
    *field = Percent(volume);
    ISaveMethod();
    Publish();
}

// The enum is stored as given; the range check happens when it is loaded.
void ComfortSettings::SetHintDelay(HintPace::Delay delay) {
    values_.hintDelay = delay;
    ISaveMethod();
    Publish();
}

void ComfortSettings::SetLargeText(bool on) {
    values_.largeText = on;
    ISaveMethod();
    Publish();
}

void ComfortSettings::SetAnimationSpeed(AnimationPace::Speed speed) {
    values_.animationSpeed = speed;
    ISaveMethod();
    Publish();
}

void ComfortSettings::SetReduceMotion(bool on) {
    values_.reduceMotion = on;
    ISaveMethod();
    Publish();
}
