#pragma once
// "tamo save dump": both save stores as one JSON object
//   {"legacy":{file:{tag:value}},"store":{file:{key:value}}}
// with files named relative to "SaveGame/01/" and values decrypted. The password is used to read
// and never appears in the output. Nothing on disk changes.
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

class SaveGameDump {
public:
    // `saveDirectory` is --save-dir when given; else the standard data folder.
    static nlohmann::json Dump(const std::optional<std::filesystem::path>& saveDirectory);
};
