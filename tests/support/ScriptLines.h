#pragma once
// Script lines played on a running game, as --script plays a file.
#include <string>

#include "app/RoundDriver.h"
#include "app/Script.h"

namespace test_support {

// The reason the first line could not be read or run, or empty when every line ran.
inline std::string PlayScriptLines(tamo::RoundDriver& driver, const std::string& text) {
    const tamo::Script script = tamo::ParseScript(text);
    if (script.error) return script.error->message;
    for (const auto& command : script.commands) {
        if (auto failure = driver.Perform(command)) return *failure;
    }
    return "";
}

}  // namespace test_support
