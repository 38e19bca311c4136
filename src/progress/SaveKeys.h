#pragma once
// Every key and file name of both save stores is built here, so the grammar lives in one place:
//   legacy:  "SaveGame/01/" file ["?tag=" entry] ("&"|"?") "encrypt=true&encryptiontype=obfuscate&password="
//            password [digit]
//   store:   "SaveGame/01/" file with ".es3" in place of ".es", one plain key per value.
// A key carries the password, so keys are handed to the stores and never written to the log.
#include <string>
#include <string_view>

class SaveKeys {
public:
    static constexpr std::string_view kCurrentDir = "SaveGame/01/";
    static constexpr std::string_view kObfuscation = "encrypt=true&encryptiontype=obfuscate&password=";

    // "1" for true, "0" for false: the digit some obfuscated keys end with.
    static std::string PasswordDigit(bool value);

    // A legacy file relative to the save folder ("Levels/0_3.es") as a key of the whole file.
    static std::string File(std::string_view file);
    // One entry inside a legacy file.
    static std::string Tag(std::string_view file, std::string_view tag);
    // An obfuscated entry, with or without a tag (without one the query starts with "?").
    static std::string Obfuscated(std::string_view file, std::string_view tag, std::string_view password);
    static std::string ObfuscatedWithDigit(std::string_view file, std::string_view tag, std::string_view password,
                                           bool digitValue);
    // The save-store twin of a legacy file: the same path with ".es3" in place of ".es".
    static std::string StoreFile(std::string_view file);

    // The files of the game, relative to the save folder.
    static std::string LevelFile(int world, int level);  // "Levels/" w "_" l ".es"
    static std::string WorldUnlockedFile(int world);     // "Levels/Worlds/World" n "worldUnlocked.es"
    static std::string WorldCompleteFile(int world);     // "Levels/Worlds/World" n "allLevelsComplete.es"
    static constexpr std::string_view kStatsFile = "StatManager.es";
};
