/*
 * Turns an edited level into files, either inside a data folder or at three paths the caller
 * names. Saving first reads levels.json and merges the level's record into its text, so a list
 * that cannot be read or has the wrong shape stops the save before anything is written. The level,
 * segment and record texts then go through WriteAll as one batch, with temporary copies of all
 * targets first and renames afterwards. Exporting shares that last step but merges nothing.
 */
#include "app/editor/EditorSave.h"

#include <filesystem>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/GridLevel.h"
#include "platform/resources/ResourceFile.h"
#include "platform/save/AtomicFile.h"

namespace tamo::editor {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using platform::AtomicFile;

// Compact JSON with a space after each comma and colon, as the shipped files are written.
std::string Spaced(const Json& value) {
    // Scalars use the library's own dump and containers recurse, so {"a":[1,2]} comes out as {"a":
    // [1, 2]}.
    if (!value.is_object() && !value.is_array()) return value.dump();
    std::string text(1, value.is_object() ? '{' : '[');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        text += first ? "" : ", ";
        if (value.is_object()) text += Json(it.key()).dump() + ": ";
        text += Spaced(*it);
        first = false;
    }
    return text + (value.is_object() ? '}' : ']');
}

// One record over two lines: its facts, then its rounds.
std::string RecordLines(const Json& record) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : record.items()) {
        // The line break comes only before rounds, and only when another key has been written
        // already.
        text += first ? "" : key == "rounds" ? ",\n     " : ", ";
        text += Json(key).dump() + ": " + Spaced(value);
        first = false;
    }
    return text + "}";
}

// Ordered by world, then level.
bool Before(const Json& a, const Json& b) {
    // A missing number counts as 0. The lookup needs an object, so callers test is_object first.
    const auto key = [](const Json& r) { return std::pair(r.value("worldID", 0), r.value("levelID", 0)); };
    return key(a) < key(b);
}

// Stages every file, then commits them all; a file that cannot be staged takes the others' staged
// copies away again, so nothing is replaced.
EditFault WriteAll(const std::vector<std::pair<fs::path, std::string>>& files) {
    std::error_code error;
    // The existence test looks at a link itself while the regular-file test follows it: a link to
    // a regular file passes, a link to nothing is refused, and a target that does not exist yet
    // passes.
    for (const auto& file : files) {
        // A folder or a pipe where a file goes would stop the renames halfway; found first, nothing changes.
        if (fs::exists(fs::symlink_status(file.first, error)) && !fs::is_regular_file(file.first, error))
            return file.first.string() + " is not a regular file; no file was changed";
    }
    std::vector<std::pair<fs::path, fs::path>> staged;
    std::string fault;
    const auto removeStaged = [&](std::size_t from) {
        for (std::size_t i = from; i < staged.size(); ++i) AtomicFile::Remove(staged[i].first, fault);
    };
    for (const auto& [target, bytes] : files) {
        const auto temporary = AtomicFile::Stage(target, bytes, fault);
        if (!temporary) {
            // Copied first, because removeStaged hands the same fault string to Remove.
            const std::string why = fault;
            removeStaged(0);
            return "cannot write " + target.string() + " (" + why + "); no file was changed";
        }
        staged.emplace_back(*temporary, target);
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (!AtomicFile::Commit(staged[i].first, staged[i].second, fault)) {
            const std::string why = fault;
            // Copies before i have already been renamed into place, so cleaning up starts at i.
            removeStaged(i);
            return "cannot replace " + staged[i].second.string() + ": " + why;
        }
    }
    return std::nullopt;
}

}  // namespace

EditFault PlaceRecord(const std::string& levelsText, const std::string& record, std::string& placed) {
    // Empty text starts a new wrapped list. Parsing without exceptions yields a discarded value
    // for bad JSON, which the check below turns into a fault.
    Json doc = levelsText.empty() ? Json::object({{"levels", Json::array()}}) : Json::parse(levelsText, nullptr, false);
    const bool wrapped = doc.is_object() && doc.contains("levels");
    Json& list = wrapped ? doc["levels"] : doc;
    if (doc.is_discarded() || !list.is_array())
        return std::string("is neither a list of level records nor an object whose \"levels\" is one");
    const Json mine = Json::parse(record);
    // The default of -1 keeps a record without numbers from matching a level numbered 0 or above.
    const auto same = [&](const Json& r) {
        return r.is_object() && r.value("worldID", -1) == mine["worldID"] && r.value("levelID", -1) == mine["levelID"];
    };
    auto at = std::find_if(list.begin(), list.end(), same);
    if (at != list.end()) {
        *at = mine;
    } else {
        // Goes before the first record that sorts after it: 1_3 put into 1_1, 1_2, 1_4 lands
        // before 1_4. With no later record the search gives the end, and the insert appends.
        at = std::find_if(list.begin(), list.end(), [&](const Json& r) { return r.is_object() && Before(mine, r); });
        list.insert(at, mine);
    }
    std::string lines;
    for (const Json& r : list)
        lines += (lines.empty() ? "" : ",\n") + std::string(wrapped ? "    " : "  ") + RecordLines(r);
    placed = wrapped ? "{\n  \"levels\": [\n" + lines + "\n  ]\n}\n" : "[\n" + lines + "\n]\n";
    return std::nullopt;
}

EditFault SaveLevel(const EditorLevel& level, const std::string& root) {
    const fs::path folder(root);
    const fs::path records = folder / "levels.json";
    const platform::FileReadResult read = AtomicFile::Read(records, AtomicFile::Links::Follow);
    // A missing levels.json is no fault here; other read failures end the save.
    if (read.status != platform::FileReadStatus::Ok && read.status != platform::FileReadStatus::Missing)
        return records.string() + " cannot be read (" + (read.error.empty() ? "not a regular file" : read.error) +
               "); nothing was saved";
    std::string placed;
    if (auto fault = PlaceRecord(read.bytes, level.RecordText(), placed))
        return records.string() + " " + *fault + "; it is left as it is and nothing was saved";
    return WriteAll({{folder / (GridLevel::LevelPath(level.world(), level.level()) + ".json"), level.LevelText()},
                     {folder / (GridLevel::SegmentPath(level.world(), level.level()) + ".json"), level.SegmentText()},
                     {records, placed}});
}

EditFault ExportLevel(const EditorLevel& level, const std::string& levelFile, const std::string& segmentFile,
                      const std::string& recordFile) {
    // The record is parsed again only to lay it out in the two-line form that levels.json uses.
    return WriteAll({{levelFile, level.LevelText()},
                     {segmentFile, level.SegmentText()},
                     {recordFile, RecordLines(Json::parse(level.RecordText())) + "\n"}});
}

}  // namespace tamo::editor
