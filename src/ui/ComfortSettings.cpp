#include "ui/ComfortSettings.h"

#include <algorithm>
#include <string>

#include "progress/SaveKeys.h"
#include "progress/SaveStores.h"
#include "ui/ColourSight.h"

namespace {
constexpr std::string_view kFile = "Comfort.es";
constexpr std::string_view kMarksTag = "colourMarks";
constexpr std::string_view kPaletteTag = "seedPalette";
constexpr std::string_view kRecordTag = "recordGames";

int PaletteCount() { return static_cast<int>(ColourSight::Palettes().size()); }
}  // namespace

void ComfortSettings::ILoadMethod() {
    // Each key falls back on its own: a save that lacks one keeps the others.
    bool missing = false;
    const auto flag = [&missing](std::string_view tag, bool fallback) {
        const std::string key = SaveKeys::Tag(kFile, tag);
        if (!SaveStores::LegacyExists(key)) missing = true;
        return SaveStores::LegacyLoadBool(key, fallback);
    };
    values_.colourMarks = flag(kMarksTag, false);
    values_.recordGames = flag(kRecordTag, false);
    const std::string paletteKey = SaveKeys::Tag(kFile, kPaletteTag);
    if (!SaveStores::LegacyExists(paletteKey)) missing = true;
    values_.palette = std::clamp(static_cast<int>(SaveStores::LegacyLoadInt(paletteKey, 0)), 0, PaletteCount() - 1);
    if (missing) {
        ISaveMethod();
    } else {
        Store();
    }
    Publish();
}

void ComfortSettings::ISaveMethod() {
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kMarksTag), values_.colourMarks);
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kPaletteTag), std::int32_t{values_.palette});
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kRecordTag), values_.recordGames);
    Store();
}

void ComfortSettings::Store() {
    const std::string file = SaveKeys::StoreFile(kFile);
    SaveStores::StoreSave(kMarksTag, values_.colourMarks, file);
    SaveStores::StoreSave(kPaletteTag, std::int32_t{values_.palette}, file);
    SaveStores::StoreSave(kRecordTag, values_.recordGames, file);
}

void ComfortSettings::IResetSave() {
    SaveStores::LegacyDelete(SaveKeys::File(kFile));
    SaveStores::StoreDelete(SaveKeys::StoreFile(kFile));
}

void ComfortSettings::Publish() {
    auto& sight = world_.Get<ColourSight>();
    sight.marks = values_.colourMarks;
    sight.palette = values_.palette;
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

void ComfortSettings::SetRecordGames(bool on) {
    values_.recordGames = on;
    ISaveMethod();
}
