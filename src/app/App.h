#pragma once

namespace tamo {

// The whole program: parses the command line and runs the window, the headless runner or a tool.
int RunApp(int argc, char** argv);

}  // namespace tamo
