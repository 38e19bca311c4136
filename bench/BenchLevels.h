#pragma once
// The record of one shipped level, as the text --level-record reads.
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace bench {

inline std::string LevelRecord(int world, int level) {
    std::ifstream in(std::string(TAMO_DATA_DIR) + "/levels.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = nlohmann::json::parse(text.str());
    for (const auto& entry : doc["levels"]) {
        if (entry["worldID"] == world && entry["levelID"] == level) return entry.dump();
    }
    return {};
}

}  // namespace bench
