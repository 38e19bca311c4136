#pragma once
// One editing session: the level, the data folder it belongs to, what the level rules say of it
// after each edit, and the bot's latest trial. The window and scripts both edit through it.
#include <memory>
#include <string>
#include <vector>

#include "app/editor/BotTrial.h"
#include "app/editor/EditorLevel.h"

namespace tamo::editor {

class EditorSession {
public:
    EditorSession(std::string dataDir, EditorLevel level);

    const EditorLevel& level() const { return level_; }
    const std::string& dataDir() const { return dataDir_; }
    // What the level rules say now; empty when the level is sound.
    const std::vector<std::string>& problems() const { return problems_; }

    // Makes an edit and checks the level again; the fault when the edit was refused.
    template <typename Edit>
    EditFault Apply(Edit&& edit) {
        EditFault fault = edit(level_);
        if (!fault) problems_ = level_.Check();
        return fault;
    }

    // Into `root` (the data folder when empty); see EditorSave.
    EditFault Save(const std::string& root = {}) const;

    // Starts the bot on the level as it is now, replacing a trial that has finished; false while
    // one is still running.
    bool StartBot(int runs, std::uint64_t seed);
    const BotTrial* bot() const { return bot_.get(); }
    BotTrial* bot() { return bot_.get(); }

private:
    std::string dataDir_;
    EditorLevel level_;
    std::vector<std::string> problems_;
    std::unique_ptr<BotTrial> bot_;
};

}  // namespace tamo::editor
