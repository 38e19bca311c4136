#pragma once
// The authored level records of the game (data/levels.json), grouped by world in level order.
// The file is a list of records, or an object whose "levels" is that list; a record is
//   {"worldID":2,"levelID":5,"actualLvlID":22,"difficulty":1,"hasColOne":true,...,
//    "shapesNOTToInclude":["Dash"],"rounds":[{"swipeCount":20,"colour1":6,...}]}
// Worlds may hold fewer than eight levels (while they are being authored); a record that cannot
// be used is reported and left out, never guessed at.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class GameObject;
}
class LevelStat;

class LevelRecords {
public:
    static constexpr int kWorldCount = 8;
    static constexpr int kLevelsPerWorld = 8;
    static constexpr std::string_view kResource = "levels";

    // Reads the resource "levels"; a missing file gives no records (and says so once).
    static LevelRecords Load();
    static LevelRecords Parse(std::string_view text);

    // The records of world `world` by level number; empty for any other number.
    const std::vector<nlohmann::json>& World(int world) const;
    int Count() const;
    // What was wrong with the file, one line per fault.
    const std::vector<std::string>& Problems() const { return problems_; }

    // One child of `parent` per record of the world, named "Level_W_L" and tagged "Level",
    // carrying the level's LevelStat (and its saved half, LevelProgress).
    std::vector<LevelStat*> BuildWorld(int world, platform::GameObject* parent) const;

private:
    void Add(const nlohmann::json& record, int position);

    std::array<std::vector<nlohmann::json>, kWorldCount> worlds_;
    std::vector<std::string> problems_;
};
