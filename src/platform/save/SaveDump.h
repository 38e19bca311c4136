#pragma once
// Everything both stores hold, as one JSON object, for "tamo save dump":
//   {"legacy":{file:{tag:value}},"store":{file:{key:value}}}
// Files are named relative to "SaveGame/01/"; the value of an untagged legacy file is under the
// tag "". Obfuscated and encrypted values are shown decrypted. The password is never part of
// the output. Files that cannot be read are logged and left out; the dump changes nothing on
// disk (no ".corrupt" copies either).
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class SaveDump {
public:
    static nlohmann::json Dump(const std::filesystem::path& saveDirectory, std::string_view password);
};

}  // namespace platform
