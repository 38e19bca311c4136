// Scripts for headless runs: any text either parses or names the first line it cannot parse.
#include "app/Script.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tamo::Script script = tamo::ParseScript(AsText(data, size));
    if (script.error && (script.error->line < 1 || !script.commands.empty())) __builtin_trap();
    return 0;
}
