/*
 * Gathers the save stores and the earned achievements of one directory into a single JSON object
 * and prints it on standard output.
 */
#include "app/SaveCommands.h"

#include <iostream>

#include "platform/save/SaveDump.h"
#include "platform/save/SavePassword.h"
#include "platform/save/SavePaths.h"
#include "progress/GameServicesRecord.h"

namespace tamo {

int RunSaveDump(const std::optional<std::string>& saveDir) {
    std::optional<std::filesystem::path> explicitDir;
    if (saveDir) explicitDir = *saveDir;
    const auto directory = platform::SavePaths::ResolveSaveDirectory(explicitDir);
    nlohmann::json dump = platform::SaveDump::Dump(directory, platform::SavePassword::Resolve());
    // The achievements the game services kept beside the saves, with the day each was earned.
    GameServicesRecord::SetDirectory(directory);
    // Made an object from the start, so an empty record prints {} and not null.
    nlohmann::json earned = nlohmann::json::object();
    // The dereference relies on the record having a day for each name it lists.
    for (const std::string& name : GameServicesRecord::Achievements())
        earned[name] = *GameServicesRecord::EarnedOn(name);
    dump["achievements"] = earned;
    std::cout << dump.dump() << std::endl;
    return 0;
}

}  // namespace tamo
