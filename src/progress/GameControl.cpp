#include "progress/GameControl.h"

#include "platform/save/SavePassword.h"
#include "platform/save/SavePaths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/GameMode.h"
#include "progress/GameServicesRecord.h"
#include "progress/SaveStores.h"
#include "round/Analytics.h"

platform::WorldLocal<GameControl*> GameControl::control;
platform::WorldLocal<std::string> GameControl::password;

namespace {
const platform::WorldLocal<std::optional<std::filesystem::path>> gDirectorySetting;  // each game's own
const platform::WorldLocal<platform::SaveSettings> gFallbackSettings;

std::optional<std::filesystem::path>& DirectorySetting() { return gDirectorySetting.get(); }
}  // namespace

void GameControl::Awake() {
    if (control != nullptr && control != this) {
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    control = this;
    world().DontDestroyOnLoad(gameObject());
    password = platform::SavePassword::Resolve();
    const std::filesystem::path directory = platform::SavePaths::ResolveSaveDirectory(DirectorySetting());
    SaveStores::Open(directory);
    // The local stand-ins for the game services and analytics keep their records beside the saves.
    GameServicesRecord::SetDirectory(directory);
    Analytics::SetDirectory(directory.string());
    _GMode = gameObject()->GetComponent<GameMode>();
}

void GameControl::OnDestroy() {
    if (control != this) return;
    control = nullptr;
    // Nothing saves after the run's control object is gone; a later run opens its own folder.
    SaveStores::Close();
}

GameMode* GameControl::GMode() {
    if (_GMode == nullptr) _GMode = gameObject()->GetComponent<GameMode>();
    return _GMode;
}

const platform::SaveSettings& GameControl::GetSaveSettings() {
    if (control != nullptr) {
        if (!control->settingsBuilt) {
            control->settings = platform::SaveSettings::Aes(Password());
            control->settingsBuilt = true;
        }
        return control->settings;
    }
    platform::SaveSettings& fallback = gFallbackSettings;
    fallback = platform::SaveSettings::Aes(Password());
    return fallback;
}

void GameControl::SetSaveDirectorySetting(std::optional<std::filesystem::path> directory) {
    DirectorySetting() = std::move(directory);
}

const std::optional<std::filesystem::path>& GameControl::SaveDirectorySetting() { return DirectorySetting(); }

std::filesystem::path GameControl::SaveDirectory() {
    if (SaveStores::IsOpen()) return SaveStores::Directory();
    return platform::SavePaths::ResolveSaveDirectory(DirectorySetting());
}

const std::string& GameControl::Password() {
    if (password->empty()) password = platform::SavePassword::Resolve();
    return password;
}
