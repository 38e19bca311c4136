/*
 * Keeps one saved yes or no and works out the screen's orientation from it and the pad's state.
 * The wish is written to two stores, but when the legacy one holds it, that value wins and is
 * copied over the other.
 */
#include "ui/OrientationControl.h"

#include <string_view>

#include "progress/SaveKeys.h"
#include "progress/SaveStores.h"

namespace {
constexpr std::string_view kFile = "Sound.es";
constexpr std::string_view kTag = "isPortrait";
}  // namespace

void OrientationControl::SetPortrait(bool portrait) {
    isPortrait_ = portrait;
    ISaveMethod();
    ChangeOrientation(isPortrait_);
}

void OrientationControl::SetGamepad(bool connected) {
    gamepad_ = connected;
    // Nothing is saved here: with the wish on, a pad gives true && !true = false, and unplugging
    // it brings true back from the untouched isPortrait_.
    ChangeOrientation(isPortrait_);
}

void OrientationControl::ChangeOrientation(bool portrait) { screenPortrait_ = portrait && !gamepad_; }

void OrientationControl::ILoadMethod() {
    const std::string key = SaveKeys::Tag(kFile, kTag);
    if (SaveStores::LegacyExists(key)) {
        isPortrait_ = SaveStores::LegacyLoadBool(key, true);
        SaveStores::StoreSave(kTag, isPortrait_, SaveKeys::StoreFile(kFile));
    } else {
        // Both stores from the first start on, like the sound switches beside it.
        SetDefaultValues();
    }
    ChangeOrientation(isPortrait_);
}

void OrientationControl::ISaveMethod() {
    SaveStores::LegacySave(SaveKeys::Tag(kFile, kTag), isPortrait_);
    SaveStores::StoreSave(kTag, isPortrait_, SaveKeys::StoreFile(kFile));
}

void OrientationControl::SetDefaultValues() {
    isPortrait_ = true;
    // The screen is left as it was, so ILoadMethod asks for it after this call.
    ISaveMethod();
}
