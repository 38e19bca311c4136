#pragma once
// How the save store writes a file: plain readable JSON by default, or sealed with AES under a
// password. A file is read back with the settings it was written with.
#include <string>

namespace platform {

enum class SaveEncryption { None, Aes };

struct SaveSettings {
    SaveEncryption encryption = SaveEncryption::None;
    std::string password;

    static SaveSettings Aes(std::string password) { return {SaveEncryption::Aes, std::move(password)}; }
};

}  // namespace platform
