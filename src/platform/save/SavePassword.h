#pragma once
// The password that encrypted saves are sealed with. It is a setting, not a constant in the
// code, so a player can choose their own; it is never written to the log or shown.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SavePassword {
public:
    static constexpr std::string_view kDefault = "qelvimbo";
    static constexpr const char* kEnvironmentVariable = "TAMO_SAVE_PASSWORD";
    static constexpr std::string_view kConfigKey = "savePassword";

    // $TAMO_SAVE_PASSWORD when set and not empty, else "savePassword" from the config file,
    // else the default. A config file that cannot be used is reported (by path only) and skipped.
    static std::string Resolve();

    // $XDG_CONFIG_HOME/tamo/config.json, else ~/.config/tamo/config.json.
    static std::filesystem::path ConfigFile();

    // The password from one config file, when it holds a usable one.
    static std::optional<std::string> FromConfigFile(const std::filesystem::path& file);
};

}  // namespace platform
