#include "progress/GameControl.h"

#include <cstdlib>
#include <iostream>

#include "platform/save/SavePassword.h"
#include "platform/save/SavePaths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "progress/GameMode.h"
#include "progress/GameServicesRecord.h"
#include "progress/SaveFolderLock.h"
#include "progress/SaveStores.h"

platform::WorldLocal<GameControl*> GameControl::control;
platform::WorldLocal<std::string> GameControl::password;

namespace {
const platform::WorldLocal<std::optional<std::filesystem::path>> gDirectorySetting;  // each game's own
const platform::WorldLocal<platform::SaveSettings> gFallbackSettings;

std::optional<std::filesystem::path>& DirectorySetting() { return gDirectorySetting.get(); }

// A game started on a folder another game still uses waits this long for it to finish.
constexpr std::chrono::milliseconds kWaitForFolder{2000};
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
    folderLock_ = SaveFolderLock::Share(directory, kWaitForFolder);
    if (!folderLock_) {
        // Two games on one folder would overwrite each other's progress: the later one gives way.
        std::cerr << "tamo: the save folder " << directory.string() << " is in use by another game" << std::endl;
        std::exit(1);
    }
    SaveStores::Open(directory);
    if (auto* scenes = world().Find<platform::SceneManager>()) {
        sceneChanges_ =
            scenes->activeSceneChanged.Connect([](const std::string&, const std::string&) { SaveStores::Drain(); });
    }
    // The game services kept on this machine keep their record beside the saves.
    GameServicesRecord::SetDirectory(directory);
    _GMode = gameObject()->GetComponent<GameMode>();
}

void GameControl::OnDestroy() {
    if (control != this) return;
    control = nullptr;
    // Nothing saves after the run's control object is gone; a later run opens its own folder.
    SaveStores::Close();
    folderLock_.reset();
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
