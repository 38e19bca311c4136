#include "platform/save/SavePassword.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/SavePaths.h"

namespace platform {
namespace fs = std::filesystem;

std::string SavePassword::Resolve(bool quietly) {
    if (const char* fromEnvironment = std::getenv(kEnvironmentVariable);
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    if (auto fromConfig = FromConfigFile(ConfigFile(), quietly)) return *fromConfig;
    return std::string(kDefault);
}

fs::path SavePassword::ConfigFile() {
    if (auto configHome = SavePaths::EnvironmentFolder("XDG_CONFIG_HOME")) return *configHome / "tamo" / "config.json";
    return SavePaths::HomeDirectory() / ".config" / "tamo" / "config.json";
}

std::optional<std::string> SavePassword::FromConfigFile(const fs::path& file, bool quietly) {
    // Only the path goes into these messages: the file's text may hold the password.
    const auto skip = [&](const std::string& message) -> std::optional<std::string> {
        if (!quietly) Log::Warning(message);
        return std::nullopt;
    };
    const FileReadResult read = AtomicFile::Read(file, AtomicFile::Links::Follow);
    if (read.status == FileReadStatus::Missing) return std::nullopt;
    if (read.status != FileReadStatus::Ok) {
        return skip("cannot read config file " + file.string() + " (" + read.error +
                    "), using the default save password");
    }
    const nlohmann::json config = nlohmann::json::parse(read.bytes, nullptr, false);
    if (!config.is_object()) {
        return skip("config file " + file.string() + " is not a JSON object, using the default save password");
    }
    const auto entry = config.find(kConfigKey);
    if (entry == config.end()) return std::nullopt;
    if (!entry->is_string() || entry->get_ref<const std::string&>().empty()) {
        return skip("config file " + file.string() +
                    ": \"savePassword\" must be a non-empty string, using the default");
    }
    return entry->get<std::string>();
}

}  // namespace platform
