/*
 * Resolves the save folder and the password, then leaves the reading and the JSON to
 * platform::SaveDump.
 */
#include "progress/SaveGameDump.h"

#include "platform/save/SaveDump.h"
#include "platform/save/SavePassword.h"
#include "platform/save/SavePaths.h"

nlohmann::json SaveGameDump::Dump(const std::optional<std::filesystem::path>& saveDirectory) {
    return platform::SaveDump::Dump(platform::SavePaths::ResolveSaveDirectory(saveDirectory),
                                    platform::SavePassword::Resolve());
}
