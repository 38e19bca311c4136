#pragma once
// The game in a window: mouse and touch play of a level, and screenshots for tests and the README.
#include <optional>
#include <string>

#include "app/HeadlessRunner.h"

namespace tamo {

struct WindowRunOptions {
    RunOptions run;                         // the level, the script, the seed, the save folder...
    std::optional<std::string> screenshot;  // write the last frame here as PNG
};

// Exit status as for the headless runner; 1 also when no window can be opened.
int RunWindowed(const WindowRunOptions& options);

}  // namespace tamo
