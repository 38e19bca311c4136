/*
 * Turns the authored level list into records grouped by world and sorted by level, and later into
 * scene objects. Load fetches the text and logs the faults, while Parse needs nothing but the
 * text: it passes the entries one by one to Add, then sorts each world. A bad record costs only
 * itself, since its fault becomes a line in problems_ and the rest still load. BuildWorld relies
 * on that checking and reads the stored JSON a second time, now into the real components.
 */
#include "progress/LevelRecords.h"

#include <algorithm>

#include "board/LevelStat.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/LevelProgress.h"

namespace {

// at() throws when levelID is absent, so this is called only on records that Add has stored.
int LevelNumber(const nlohmann::json& record) { return record.at("levelID").get<int>(); }

}  // namespace

LevelRecords LevelRecords::Load() {
    const std::optional<std::string> text = platform::Resources::LoadText(kResource);
    if (!text) {
        platform::Log::Warning("no level records: data/levels.json is missing");
        return {};
    }
    LevelRecords records = Parse(*text);
    for (const std::string& problem : records.Problems()) platform::Log::Warning("data/levels.json: " + problem);
    return records;
}

LevelRecords LevelRecords::Parse(std::string_view text) {
    LevelRecords records;
    // With exceptions turned off, malformed text comes back as a discarded value. That is not an
    // object, so `list` stays on `doc` and the test below reports it.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* list = &doc;
    if (doc.is_object() && doc.contains("levels")) list = &doc["levels"];
    if (doc.is_discarded() || !list->is_array()) {
        records.problems_.emplace_back("not a list of level records (nor an object with \"levels\")");
        return records;
    }
    for (std::size_t i = 0; i < list->size(); ++i) records.Add((*list)[i], static_cast<int>(i));
    for (int w = 0; w < kWorldCount; ++w) {
        auto& levels = records.worlds_[static_cast<std::size_t>(w)];
        std::sort(levels.begin(), levels.end(),
                  [](const auto& a, const auto& b) { return LevelNumber(a) < LevelNumber(b); });
        // The numbers are sorted and unique by now, so the first that differs from its index marks
        // a gap: levels 0, 1, 3 have 3 at index 2, reported as no level 2. Every later one would
        // differ too, hence the break. Levels missing at the end are not reported.
        for (std::size_t l = 0; l < levels.size(); ++l) {
            if (LevelNumber(levels[l]) != static_cast<int>(l)) {
                records.problems_.push_back("world " + std::to_string(w) + " has no level " + std::to_string(l) +
                                            "; its later levels move up");
                break;
            }
        }
    }
    return records;
}

void LevelRecords::Add(const nlohmann::json& record, int position) {
    const std::string where = "record " + std::to_string(position);
    LevelStat check;
    std::string error;
    if (!LevelStat::ReadParsedRecord(record, check, error)) {
        problems_.push_back(where + ": " + error);
        return;
    }
    // Has to come before worldID is used as an index into worlds_.
    if (check.worldID < 0 || check.worldID >= kWorldCount || check.levelID < 0 || check.levelID >= kLevelsPerWorld) {
        problems_.push_back(where + ": level " + std::to_string(check.worldID) + "_" + std::to_string(check.levelID) +
                            " is outside the eight worlds of eight levels");
        return;
    }
    auto& levels = worlds_[static_cast<std::size_t>(check.worldID)];
    const bool taken = std::any_of(levels.begin(), levels.end(),
                                   [&](const auto& other) { return LevelNumber(other) == check.levelID; });
    if (taken) {
        problems_.push_back(where + ": level " + std::to_string(check.worldID) + "_" + std::to_string(check.levelID) +
                            " is given twice; the first is kept");
        return;
    }
    levels.push_back(record);
}

const std::vector<nlohmann::json>& LevelRecords::World(int world) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<nlohmann::json> none;
    if (world < 0 || world >= kWorldCount) return none;
    return worlds_[static_cast<std::size_t>(world)];
}

int LevelRecords::Count() const {
    int count = 0;
    for (const auto& levels : worlds_) count += static_cast<int>(levels.size());
    return count;
}

std::vector<LevelStat*> LevelRecords::BuildWorld(int world, platform::GameObject* parent) const {
    std::vector<LevelStat*> built;
    // Created in level order, because CollectLevels later takes the children in child order and
    // the position there becomes the level's index.
    for (const nlohmann::json& record : World(world)) {
        const std::string name = "Level_" + std::to_string(world) + "_" + std::to_string(LevelNumber(record));
        platform::GameObject* object = parent->world().Create(name, parent);
        object->SetTag("Level");
        auto* level = object->AddComponent<LevelStat>();
        std::string error;
        LevelStat::ReadParsedRecord(record, *level, error);  // checked when the file was read
        object->AddComponent<LevelProgress>();
        built.push_back(level);
    }
    return built;
}
