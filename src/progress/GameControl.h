#pragma once
// The game-control object: lives for the whole run, owns the save settings every saving
// component shares (the folder prefix, the password setting, the encrypted-file settings) and
// opens both save stores once (and closes them when it goes), holding the save folder's lock
// meanwhile so no other game uses the folder at the same time. A second copy arriving with a later
// scene removes its own object.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/WorldLocal.h"
#include "platform/save/SaveSettings.h"
#include "platform/scene/Component.h"

class GameMode;
class SaveFolderLock;

class GameControl : public platform::Component {
public:
    static platform::WorldLocal<GameControl*> control;
    static constexpr std::string_view currentDir = "SaveGame/01/";
    // The password setting ($TAMO_SAVE_PASSWORD, the config file, or the default). It is part of
    // encrypted keys and seals the encrypted files; it is never logged or shown.
    static platform::WorldLocal<std::string> password;

    GameMode* _GMode = nullptr;

    // The save-store settings for progress files: AES under the password setting, built on the
    // first request and kept. Without an instance they are built from the password setting.
    static const platform::SaveSettings& GetSaveSettings();

    // The folder the command line chose (--save-dir); unset means the standard data folder.
    // Read when the first instance starts.
    static void SetSaveDirectorySetting(std::optional<std::filesystem::path> directory);
    static const std::optional<std::filesystem::path>& SaveDirectorySetting();
    // The folder in use once an instance has started.
    static std::filesystem::path SaveDirectory();

    // The password setting, resolved on first use when no instance has started yet.
    static const std::string& Password();

    // The game mode on this object, looked up on first use (it may be added after this one).
    GameMode* GMode();
    bool IsDuplicate() const { return duplicate_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::SaveSettings settings;
    bool settingsBuilt = false;
    bool duplicate_ = false;
    std::shared_ptr<SaveFolderLock> folderLock_;  // held while the stores are open
    platform::Connection sceneChanges_;           // the saves are on the disk before a scene changes
};
