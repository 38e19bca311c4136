#pragma once
// Writes the level being edited. Every file is first written whole beside its old one; only when
// all of them are written are they renamed over the old ones, so a failure leaves every old file
// as it was.
#include <string>

#include "app/editor/EditorLevel.h"

namespace tamo::editor {

// Into a data folder's layout under `root`: GridLevels/WorldW/Level_W_L.json,
// Segments/WorldW/Level_W_L.json, and the record into levels.json (its other records kept as
// they were; a levels.json that cannot be read is left alone and nothing is saved).
EditFault SaveLevel(const EditorLevel& level, const std::string& root);

// To three files of one's own: the level file, the segment file and the record alone, as
// --level-file, --segment-file and --level-record read them.
EditFault ExportLevel(const EditorLevel& level, const std::string& levelFile, const std::string& segmentFile,
                      const std::string& recordFile);

// levels.json's text with `record` put in its level's place (replacing the one there, else
// among its world in level order); the fault when the text is not a list of records.
EditFault PlaceRecord(const std::string& levelsText, const std::string& record, std::string& placed);

}  // namespace tamo::editor
