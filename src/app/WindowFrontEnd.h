#pragma once
// The game in a window: mouse and touch play of a level, and screenshots for tests and the README.
#include <optional>
#include <string>

#include "app/HeadlessRunner.h"

namespace tamo {

struct WindowRunOptions {
    RunOptions run;                         // the level, the script, the seed, the save folder...
    std::optional<std::string> screenshot;  // write the last frame here as PNG (hides the window)
    std::optional<std::string> record;      // write the game as a replay here
    int width = 1280;                       // the window's size in points (portrait: taller than wide)
    int height = 720;
};

// Frames shown before a screenshot when neither --frames nor a script says when: the window is
// hidden then, so it could not be closed by hand.
inline constexpr long kScreenshotFrames = 240;

// The smallest and largest window side the command line takes.
inline constexpr int kSmallestWindowSide = 160;
inline constexpr int kLargestWindowSide = 8192;

// "WxH" (for instance "720x1280") into a window size; an empty text when it is good, otherwise
// what is wrong with it.
std::string ParseWindowSize(const std::string& text, int& width, int& height);

// Exit status as for the headless runner; 1 also when no window can be opened.
int RunWindowed(const WindowRunOptions& options);

}  // namespace tamo
