#pragma once
// "tamo edit W_L": the level editor, in a window or driven by a script without one.
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace tamo::editor {

class EditCommand {
public:
    // Adds `edit` to the program's commands.
    explicit EditCommand(CLI::App& program);
    // After parsing: the exit code when `edit` was chosen, none otherwise.
    std::optional<int> Run();

private:
    CLI::App* edit_ = nullptr;
    std::string level_;
    std::optional<std::string> dataDir_;
    std::optional<std::string> script_;
    std::optional<std::string> screenshot_;
    int width_ = 1280;
    int height_ = 720;
};

}  // namespace tamo::editor
