/*
 * Cross-checks a data folder and collects what is wrong as file-and-fault pairs. CheckLevelData
 * reads the records first, then indexes the level files and the segment files by world and level,
 * and runs CheckLevel once for every key found in any of the three. One Report is passed by
 * reference through all the steps, so problems come out in the order the steps add them. Faults do
 * not stop the run: a file that cannot be parsed is reported and the checks that depend on it are
 * skipped. RunLevelsCheck prints the result and turns it into an exit code.
 */
#include "app/levels/LevelCheck.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "app/levels/LevelRules.h"
#include "board/GridLevel.h"
#include "platform/resources/ResourceFile.h"

namespace tamo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct LevelKey {
    int world = 0;
    int level = 0;
    // Orders by world, then level, as numbers, which is what the maps and sets below sort by:
    // level 2 comes before level 10, unlike in file name order.
    auto operator<=>(const LevelKey&) const = default;  // NOLINT(modernize-use-nullptr): clang-tidy 14 misreads it
};

std::string KeyName(LevelKey key) { return std::to_string(key.world) + "_" + std::to_string(key.level); }

struct FoundFile {
    std::string name;  // relative to the data folder
    fs::path path;
};

// A record whose facts could be read, kept with its raw JSON and the label used for it in reports.
struct FoundRecord {
    std::string where;  // "record 3 (level 0_3)"
    json record;
    levels::RecordFacts facts;
};

class Report {
public:
    void Add(const std::string& file, const std::string& fault) { problems_.push_back({file, fault}); }
    void AddAll(const std::string& file, const std::string& prefix, const std::vector<std::string>& faults) {
        for (const std::string& fault : faults) Add(file, prefix + fault);
    }
    // Moves the list out, so it is called once, as the last step.
    std::vector<LevelProblem> Take() { return std::move(problems_); }

private:
    std::vector<LevelProblem> problems_;
};

// Through the game's one reader: only regular files up to its cap, so a FIFO or a huge file in
// the data folder can neither stall nor swamp the check.
std::optional<std::string> ReadFile(const fs::path& path) {
    platform::ResourceRead read = platform::ResourceFile::ReadOne(path, false);
    // A missing file and every other outcome but Found look the same to the callers, which is why
    // they word the fault themselves.
    if (read.outcome != platform::ResourceRead::Outcome::Found) return std::nullopt;
    return std::move(read.content);
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where.
std::optional<std::string> JsonFault(const std::string& text) {
    try {
        const json parsed = json::parse(text);
        return std::nullopt;
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        const auto close = what.find("] ");
        // The + 2 steps over the "] " itself; a message without that prefix is passed on whole.
        return "is not valid JSON: " + (close == std::string::npos ? what : what.substr(close + 2));
    }
}

// The files of one folder ("GridLevels" or "Segments") by level. The game finds a level's file
// only as <folder>/World<w>/Level_<w>_<l>.json (or .txt when there is no .json), numbers without
// padding, so anything else is reported.
std::map<LevelKey, FoundFile> FindFiles(const fs::path& dataDir, const std::string& folder, Report& report) {
    // Group 1 is the folder's world, 2 and 3 the world and level in the file name, 4 the
    // extension. "World0/Level_0_3.json" gives 0, 0, 3, json, while "Level_0_03.json" does not
    // match. Six digits at most keep the std::stoi calls below from overflowing.
    static const std::regex pattern(
        R"(World(0|[1-9][0-9]{0,5})/Level_(0|[1-9][0-9]{0,5})_(0|[1-9][0-9]{0,5})\.(json|txt))");
    std::map<LevelKey, FoundFile> found;
    std::map<LevelKey, FoundFile> textFiles;
    std::error_code error;
    const fs::path root = dataDir / folder;
    // A missing folder adds no fault here; CheckLevel then reports the absent file for each record
    // or partner file that needs it.
    if (!fs::is_directory(root, error)) return found;
    std::vector<fs::path> paths;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        // Names starting with a dot are passed over without a report; rfind with position 0 tests
        // just the start of the name.
        if (it->is_regular_file(error) && it->path().filename().string().rfind('.', 0) != 0)
            paths.push_back(it->path());
    }
    // Directory iteration has no set order, so sorting keeps the report the same from run to run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        const std::string inFolder = path.lexically_relative(root).generic_string();
        const std::string name = folder + "/" + inFolder;
        std::smatch m;
        if (!std::regex_match(inFolder, m, pattern)) {
            report.Add(name, "is not a level's file: the game reads only " + folder +
                                 "/World<w>/Level_<w>_<l>.json, numbers from 0 without leading zeros");
            continue;
        }
        // The key comes from the file name; the folder's world must agree with it, or the file is
        // reported and left out of the map.
        const LevelKey key{std::stoi(m[2].str()), std::stoi(m[3].str())};
        if (std::stoi(m[1].str()) != key.world) {
            report.Add(name, "lies in World" + m[1].str() + " but is named for world " + std::to_string(key.world) +
                                 ": the game looks for " + folder + "/World" + std::to_string(key.world) + "/" +
                                 path.filename().string());
            continue;
        }
        (m[4].str() == "json" ? found : textFiles)[key] = {name, path};
    }
    // Text files are merged in last, so a .txt file gets its level only when no .json file took
    // it.
    for (auto& [key, file] : textFiles) {
        if (found.contains(key)) {
            report.Add(file.name, "is never read: " + found[key].name + " comes first");
        } else {
            found[key] = file;
        }
    }
    return found;
}

// Returns the records whose facts could be read, at most one per level. A record with rule faults
// is still returned, so its files are checked against it; one without facts is reported and
// dropped.
std::vector<FoundRecord> ReadRecords(const fs::path& dataDir, Report& report) {
    const std::string file = "levels.json";
    std::vector<FoundRecord> records;
    const std::optional<std::string> text = ReadFile(dataDir / file);
    if (!text) {
        report.Add(file, "missing or unreadable: the game has no level records");
        return records;
    }
    if (auto fault = JsonFault(*text)) {
        report.Add(file, *fault);
        return records;
    }
    // Cannot throw, as JsonFault has just parsed the same text.
    const json doc = json::parse(*text);
    // Both layouts are accepted: a bare list, or an object holding it under "levels". The contains
    // test has to come first, because operator[] on a const json must not be given a missing key.
    const json* list = doc.is_object() && doc.contains("levels") ? &doc["levels"] : &doc;
    if (!list->is_array()) {
        report.Add(file, "is neither a list of level records nor an object whose \"levels\" is one");
        return records;
    }
    std::map<LevelKey, std::string> seen;
    std::map<int, std::set<int>> levelsOfWorld;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::vector<std::string> faults;
        std::string where = "record " + std::to_string(i);
        const auto facts = levels::ReadRecord((*list)[i], faults);
        if (!facts) {
            report.AddAll(file, where + ": ", faults);
            continue;
        }
        const LevelKey key{facts->worldID, facts->levelID};
        where += " (level " + KeyName(key) + ")";
        // Adds to the same list, so anything ReadRecord noted while still returning facts is
        // reported along with the rule faults.
        levels::CheckRecord((*list)[i], *facts, faults);
        report.AddAll(file, where + ": ", faults);
        // A repeated level is checked like the others, but the first record stands and the later
        // one is not returned.
        if (auto first = seen.find(key); first != seen.end()) {
            report.Add(file, where + ": level " + KeyName(key) + " is given twice (first in " + first->second + ")");
            continue;
        }
        seen[key] = where;
        levelsOfWorld[key.world].insert(key.level);
        records.push_back({where, (*list)[i], *facts});
    }
    // The world map counts a world's levels from 0; a missing one would move the later ones up.
    for (const auto& [world, present] : levelsOfWorld) {
        // rbegin is the highest level present, and a world gets its set only when a level is
        // inserted, so the set is not empty. Levels 0, 1 and 3 report 2 as missing. A record that
        // could not be read leaves a gap here too.
        for (int level = 0; level < *present.rbegin(); ++level) {
            if (!present.contains(level)) {
                report.Add(file, "world " + std::to_string(world) + " has no record for level " +
                                     std::to_string(level) + ", but has later ones");
            }
        }
    }
    return records;
}

// A segment file can only be judged against a board that could be read.
void CheckSegmentFile(const FoundFile& file, const levels::LevelBoard& board, Report& report) {
    const std::optional<std::string> text = ReadFile(file.path);
    std::vector<std::string> faults;
    if (!text) {
        faults.emplace_back("cannot be read");
    } else if (auto fault = JsonFault(*text)) {
        faults.push_back(*fault);
    } else {
        levels::CheckSegments(*text, file.name, board, faults);
    }
    report.AddAll(file.name, "", faults);
}

// Checks one level from whichever of its three parts exist; a null pointer means that part was not
// found. The paths in the messages name the .json form, though FindFiles also accepts a .txt file.
void CheckLevel(LevelKey key, const FoundRecord* record, const FoundFile* levelFile, const FoundFile* segmentFile,
                Report& report) {
    const std::string name = KeyName(key);
    const std::string levelPath = GridLevel::LevelPath(key.world, key.level) + ".json";
    const std::string segmentPath = GridLevel::SegmentPath(key.world, key.level) + ".json";
    // Without a level file there is no board to judge anything by, so only the missing partners
    // are reported. A segment file alone is blamed itself; a record alone gets two faults under
    // levels.json.
    if (!levelFile) {
        if (record) report.Add("levels.json", record->where + ": no level file " + levelPath);
        if (record && !segmentFile) report.Add("levels.json", record->where + ": no segment file " + segmentPath);
        if (segmentFile) report.Add(segmentFile->name, "belongs to no level: there is no " + levelPath);
        return;
    }
    if (!segmentFile) report.Add(levelFile->name, "has no segment file " + segmentPath);
    if (!record) report.Add(levelFile->name, "no level record in levels.json for level " + name);
    const std::optional<std::string> text = ReadFile(levelFile->path);
    if (!text) {
        report.Add(levelFile->name, "cannot be read");
        return;
    }
    std::vector<std::string> faults;
    std::optional<levels::LevelBoard> board;
    if (auto fault = JsonFault(*text)) {
        faults.push_back(*fault);
    } else {
        board = levels::ReadLevelBoard(*text, levelFile->name, faults);
    }
    // Stays empty when the text is not JSON or gives no board; then the board rules, the
    // comparison with the record and the segment check are all skipped.
    if (board) {
        levels::CheckBoard(*board, faults);
        if (record) levels::CheckBoardAgainstRecord(*board, record->facts, faults);
    }
    report.AddAll(levelFile->name, "", faults);
    if (segmentFile && board) CheckSegmentFile(*segmentFile, *board, report);
}

}  // namespace

std::vector<LevelProblem> CheckLevelData(const std::string& dataDir) {
    Report report;
    // With an error code, is_directory returns false for a path it cannot examine instead of
    // throwing.
    std::error_code error;
    if (!fs::is_directory(dataDir, error)) {
        report.Add(dataDir, "is not a folder");
        return report.Take();
    }
    const std::vector<FoundRecord> records = ReadRecords(dataDir, report);
    const auto levelFiles = FindFiles(dataDir, "GridLevels", report);
    const auto segmentFiles = FindFiles(dataDir, "Segments", report);
    // Holds pointers into records, which therefore must stay unchanged until the loop below is
    // done.
    std::map<LevelKey, const FoundRecord*> recordOf;
    for (const FoundRecord& record : records) recordOf[{record.facts.worldID, record.facts.levelID}] = &record;
    // The union of all keys, so a level known from one source alone still gets its check, and a
    // level is visited once.
    std::set<LevelKey> keys;
    for (const auto& [key, r] : recordOf) keys.insert(key);
    for (const auto& [key, f] : levelFiles) keys.insert(key);
    for (const auto& [key, f] : segmentFiles) keys.insert(key);
    for (LevelKey key : keys) {
        // Gives a pointer to the map's own value, or null when the level is absent. recordOf
        // already stores pointers, so it is looked up separately below.
        auto find = [&](const auto& map) {
            auto it = map.find(key);
            return it == map.end() ? nullptr : &it->second;
        };
        const auto record = recordOf.find(key);
        CheckLevel(key, record == recordOf.end() ? nullptr : record->second, find(levelFiles), find(segmentFiles),
                   report);
    }
    return report.Take();
}

// The return value serves as the exit code: 0 without problems, 1 with one or more.
int RunLevelsCheck(const std::string& dataDir, std::ostream& out) {
    const std::vector<LevelProblem> problems = CheckLevelData(dataDir);
    for (const LevelProblem& problem : problems) out << problem.file << ": " << problem.fault << "\n";
    if (problems.empty()) {
        out << "levels check: every level file, segment file and level record in " << dataDir << " is sound\n";
        return 0;
    }
    out << "levels check: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << dataDir
        << "\n";
    return 1;
}

}  // namespace tamo
