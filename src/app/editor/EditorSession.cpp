/*
 * Checks the level as soon as it is opened, saves it to the data folder unless another root is
 * given, and runs one bot trial at a time.
 */
#include "app/editor/EditorSession.h"

#include "app/editor/EditorSave.h"

namespace tamo::editor {

EditorSession::EditorSession(std::string dataDir, EditorLevel level)
    : dataDir_(std::move(dataDir)), level_(std::move(level)), problems_(level_.Check()) {}

EditFault EditorSession::Save(const std::string& root) const {
    return SaveLevel(level_, root.empty() ? dataDir_ : root);
}

bool EditorSession::StartBot(int runs, std::uint64_t seed) {
    if (bot_ && !bot_->finished()) return false;
    // The finished trial goes before its successor is built.
    bot_.reset();
    bot_ = std::make_unique<BotTrial>(dataDir_, BotLevel{level_.RecordText(), level_.LevelText(), level_.SegmentText()},
                                      level_.name(), level_.record().actualLvlID, runs, seed);
    return true;
}

}  // namespace tamo::editor
