#pragma once
// The two save stores of the game (the current world), opened once on the save directory
// (GameControl does it at start). Until they are open nothing is written anywhere: saving components that run without a
// game-control object (a test of the round alone, a tool) get their defaults and a single warning
// instead of files in the player's home folder. Main thread only.
//
// Both stores write through one writer, so their files land in the order they were saved. The
// game writes in the background (the frame never waits for the disk) and drains the writer at
// each scene change and when the stores close; tools and tests write straight to the disk.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save/LegacySaveStore.h"
#include "platform/save/SaveSettings.h"
#include "platform/save/SaveStore.h"

class SaveStores {
public:
    // Opens (and initialises) both stores on `saveDirectory` and clears the temporary files that
    // interrupted writes left there; opening the folder already open keeps the stores as they are.
    static void Open(const std::filesystem::path& saveDirectory);
    static void Close();  // drains the writer first
    // Starts deriving the key the sealed saves in `saveDirectory` were written under, so that
    // opening them later does not wait for it: a window game calls it before its window opens.
    static void DeriveKeyAhead(const std::filesystem::path& saveDirectory);
    // For stores opened from now on, in every world of the process; off unless asked for.
    static void SetWritesInBackground(bool background);
    // Returns once every save asked for so far is on the disk.
    static void Drain();
    // A file beside the saves (the game services' record), read as it will be once what is
    // queued has landed and written through the saves' writer: in order with the saves and, in
    // a game, off the frame. Straight from and to the disk while the stores are closed. False
    // when it could not be written (in the background: when it lands, logged).
    static platform::FileReadResult ReadBeside(const std::filesystem::path& file);
    static bool WriteBeside(const std::filesystem::path& file, std::string bytes);
    static bool IsOpen();
    static const std::filesystem::path& Directory();  // empty while closed

    static platform::LegacySaveStore* Legacy();  // none while closed
    static platform::SaveStore* Store();

    // Whether a save has failed for good (nothing could be written even after moving what stood
    // in the way aside), and one such file; for the screen that tells the player.
    static bool SavingFailed();
    static std::filesystem::path FailedSaveFile();

    // The legacy store; answers the default (and writes nothing) while closed. A scrambled flag
    // whose sealed twin in the save store says otherwise answers the twin's value: scrambling
    // under another password reads back as a valid but wrong flag, and only the twin can tell.
    static bool LegacyExists(std::string_view key);
    static bool LegacyLoadBool(std::string_view key, bool defaultValue);
    static std::int32_t LegacyLoadInt(std::string_view key, std::int32_t defaultValue);
    static std::vector<std::int32_t> LegacyLoadIntList(std::string_view key, std::vector<std::int32_t> defaultValue);
    static void LegacySave(std::string_view key, bool value);
    static void LegacySave(std::string_view key, std::int32_t value);
    static void LegacySave(std::string_view key, const std::vector<std::int32_t>& value);
    static void LegacyDelete(std::string_view key);

    // The save store.
    static void StoreSave(std::string_view key, bool value, std::string_view file,
                          const platform::SaveSettings& settings = {});
    static void StoreSave(std::string_view key, std::int32_t value, std::string_view file,
                          const platform::SaveSettings& settings = {});
    static void StoreSave(std::string_view key, const std::vector<std::int32_t>& value, std::string_view file,
                          const platform::SaveSettings& settings = {});
    static void StoreDelete(std::string_view file);
};
