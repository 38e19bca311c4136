#pragma once
// The level designer's commands beside "levels check" and "levels bot": "levels generate" (a new
// level to constraints, tuned with the bot), "levels plot" (the difficulty curve as a picture) and,
// beside "levels", "edit" (the level editor).
#include <optional>
#include <string>

#include "app/editor/EditCommand.h"
#include "app/levels/GenerateCommand.h"

namespace CLI {
class App;
}

namespace tamo {

class DesignerCommands {
public:
    // Adds the commands under `levels`, and `edit` beside it.
    explicit DesignerCommands(CLI::App& levels);
    // After parsing: the exit code of the command that was chosen, none when neither was.
    std::optional<int> Run();

private:
    CLI::App* generate_ = nullptr;
    CLI::App* plot_ = nullptr;
    GenerateOptions generateOptions_;
    std::string level_;
    std::string size_ = "7x6";
    std::string cells_;
    std::optional<std::string> dataDir_;
    std::string csv_;
    std::string png_;
    editor::EditCommand edit_;
};

}  // namespace tamo
