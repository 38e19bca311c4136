#include "progress/SaveKeys.h"

std::string SaveKeys::PasswordDigit(bool value) { return value ? "1" : "0"; }

std::string SaveKeys::File(std::string_view file) { return std::string(kCurrentDir) + std::string(file); }

std::string SaveKeys::Tag(std::string_view file, std::string_view tag) {
    return File(file) + "?tag=" + std::string(tag);
}

std::string SaveKeys::Obfuscated(std::string_view file, std::string_view tag, std::string_view password) {
    // File "a.es" with tag "t" gives "SaveGame/01/a.es?tag=t&"; with an empty tag it gives
    // "SaveGame/01/a.es?".
    const std::string head = tag.empty() ? File(file) + "?" : Tag(file, tag) + "&";
    return head + std::string(kObfuscation) + std::string(password);
}

std::string SaveKeys::ObfuscatedWithDigit(std::string_view file, std::string_view tag, std::string_view password,
                                          bool digitValue) {
    return Obfuscated(file, tag, password) + PasswordDigit(digitValue);
}

std::string SaveKeys::StoreFile(std::string_view file) {
    std::string path = File(file);
    // "Levels/0_3.es" becomes "SaveGame/01/Levels/0_3.es3"; a name without the ending gets the
    // whole ".es3" added.
    if (path.ends_with(".es")) return path + "3";
    return path + ".es3";
}

std::string SaveKeys::LevelFile(int world, int level) {
    return "Levels/" + std::to_string(world) + "_" + std::to_string(level) + ".es";
}

std::string SaveKeys::WorldUnlockedFile(int world) {
    return "Levels/Worlds/World" + std::to_string(world) + "worldUnlocked.es";
}

std::string SaveKeys::WorldCompleteFile(int world) {
    return "Levels/Worlds/World" + std::to_string(world) + "allLevelsComplete.es";
}
