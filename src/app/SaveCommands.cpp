#include "app/SaveCommands.h"

#include <iostream>

#include "platform/save/SaveDump.h"
#include "platform/save/SavePassword.h"
#include "platform/save/SavePaths.h"

namespace tamo {

int RunSaveDump(const std::optional<std::string>& saveDir) {
    std::optional<std::filesystem::path> explicitDir;
    if (saveDir) explicitDir = *saveDir;
    const auto directory = platform::SavePaths::ResolveSaveDirectory(explicitDir);
    std::cout << platform::SaveDump::Dump(directory, platform::SavePassword::Resolve()).dump() << std::endl;
    return 0;
}

}  // namespace tamo
