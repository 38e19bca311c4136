/*
 * Finds the save password by asking the sources in order and stopping at the first that has one:
 * the environment, the config file, the built-in default. Resolve can fall through to the default
 * because FromConfigFile answers nothing when the file is missing or unusable.
 */
#include "platform/save/SavePassword.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/SavePaths.h"

namespace platform {
namespace fs = std::filesystem;

std::string SavePassword::Resolve() {
    if (const char* fromEnvironment = std::getenv(kEnvironmentVariable);
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    if (auto fromConfig = FromConfigFile(ConfigFile())) return *fromConfig;
    return std::string(kDefault);
}

fs::path SavePassword::ConfigFile() {
    if (auto configHome = SavePaths::EnvironmentFolder("XDG_CONFIG_HOME")) return *configHome / "tamo" / "config.json";
    return SavePaths::HomeDirectory() / ".config" / "tamo" / "config.json";
}

std::optional<std::string> SavePassword::FromConfigFile(const fs::path& file) {
    const FileReadResult read = AtomicFile::Read(file, AtomicFile::Links::Follow);
    // Having no config file is normal, so it is not logged; the same goes for a file without the
    // key.
    if (read.status == FileReadStatus::Missing) return std::nullopt;
    // Only the path goes into these messages: the file's text may hold the password.
    if (read.status != FileReadStatus::Ok) {
        Log::Warning("cannot read config file " + file.string() + " (" + read.error +
                     "), using the default save password");
        return std::nullopt;
    }
    // Parsing without exceptions turns bad JSON into a value that is not an object, and raises no
    // parser message that might quote the file.
    const nlohmann::json config = nlohmann::json::parse(read.bytes, nullptr, false);
    if (!config.is_object()) {
        Log::Warning("config file " + file.string() + " is not a JSON object, using the default save password");
        return std::nullopt;
    }
    const auto entry = config.find(kConfigKey);
    if (entry == config.end()) return std::nullopt;
    // The type test must come first: get_ref throws when the value is not a string.
    if (!entry->is_string() || entry->get_ref<const std::string&>().empty()) {
        Log::Warning("config file " + file.string() +
                     ": \"savePassword\" must be a non-empty string, using the default");
        return std::nullopt;
    }
    return entry->get<std::string>();
}

}  // namespace platform
