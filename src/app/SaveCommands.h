#pragma once
#include <optional>
#include <string>

namespace tamo {

// "tamo save dump": prints both save stores as one JSON object (decrypted, never the password).
int RunSaveDump(const std::optional<std::string>& saveDir);

}  // namespace tamo
