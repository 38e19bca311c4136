#pragma once
// The editor's window: a palette of tools, the board to paint on, the record's steppers, the
// level rules' messages as the level changes, and the bot's trials with their progress.
#include <optional>
#include <string>

#include "app/editor/EditorSession.h"

namespace tamo::editor {

struct EditorWindowOptions {
    int width = 1280;
    int height = 720;
    std::optional<std::string> screenshot;  // draw a few frames hidden, save the last as PNG, close
};

// 0 when closed (or the screenshot was saved), 1 when no window can be opened or the picture
// cannot be written.
int RunEditorWindow(EditorSession& session, const EditorWindowOptions& options);

}  // namespace tamo::editor
