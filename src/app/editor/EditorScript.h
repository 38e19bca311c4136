#pragma once
// The editor's script: one edit or command a line, `#` starts a comment.
//   size R C                 the board's rows and columns
//   clear                    every cell Normal, without seeds or segments
//   cell R C STATE           normal bubble empty block glass1 glass2 glass3 rotation slideleft slideright
//   seed R C COLOUR          red blue purple turquoise, or none
//   segment R C V            0 none, 1 in a segment, 2 opens its segment
//   moves N | target COLOUR N | colour COLOUR on|off | exclude SHAPE on|off | difficulty D
//   check                    what the level rules say
//   bot N [SEED]             the bot plays N games (seed 1 unless given)
//   save [DIR]               into the data folder, or a folder of that layout
//   export LEVEL SEGMENT RECORD   the three files, to paths of one's own
// Rows count from 0 at the bottom, columns from 0 at the left.
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/editor/EditorSession.h"

namespace tamo::editor {

struct ScriptStep {
    int line = 0;
    std::function<EditFault(EditorSession&, std::ostream&)> run;
};

// Every line, or the first fault ("line 3: ...") when one cannot be read; nothing runs then.
std::optional<std::string> ParseEditorScript(std::istream& text, std::vector<ScriptStep>& steps);

// Runs the steps in order, saying what each command found on `out`. Stops at the first edit that
// is refused, with its line and why on `errors`: 1 then, else 0.
int RunEditorScript(EditorSession& session, const std::vector<ScriptStep>& steps, std::ostream& out,
                    std::ostream& errors);

}  // namespace tamo::editor
