// The rules of one level record (an entry of levels.json).
#include <algorithm>
#include <set>

#include "app/levels/LevelRules.h"
#include "board/LevelStat.h"
#include "round/ShapeManager.h"

namespace tamo::levels {
namespace {

using nlohmann::json;

// These bound the places CheckRecord accepts, and kLevelsPerWorld also sets the step from one
// world to the next in the running number.
constexpr int kWorlds = 8;
constexpr int kLevelsPerWorld = 8;
// Both lists are indexed by colour number, in the same order as hasColour and colourTargets, so a
// fault can name the very key to edit.
const std::array<const char*, 4> kColourFlags{"hasColOne", "hasColTwo", "hasColThree", "hasColFour"};
const std::array<const char*, 4> kTargetKeys{"colour1", "colour2", "colour3", "colour4"};

// A misspelt optional key ("colour_1") would silently read as its default, so every key the game
// does not read is reported.
void UnknownKeys(const json& object, const std::set<std::string>& known, const std::string& where,
                 std::vector<std::string>& faults) {
    // where is put before the message, such as "round 1: ", and is empty for keys of the record
    // itself.
    for (const auto& [key, value] : object.items()) {
        (void)value;
        if (!known.contains(key)) faults.push_back(where + "unknown key \"" + key + "\" (the game does not read it)");
    }
}

// Only known names enter seen, each once, so its size reaches the number of shapes only when every
// one is excluded. Listing "L" twice gives one "twice" fault and still counts as one shape.
void CheckShapes(const RecordFacts& facts, std::vector<std::string>& faults) {
    std::set<std::string> seen;
    for (const std::string& name : facts.shapesNOTToInclude) {
        const auto& names = ShapeManager::ShapeNames;
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            faults.push_back("\"shapesNOTToInclude\" names \"" + name +
                             "\", which is no shape (Square, Z, Line, L, Corner, Dash, 3Line)");
        } else if (!seen.insert(name).second) {
            faults.push_back("\"shapesNOTToInclude\" names \"" + name + "\" twice");
        }
    }
    if (seen.size() == ShapeManager::ShapeNames.size()) {
        faults.emplace_back("\"shapesNOTToInclude\" excludes every shape: no target could be drawn");
    }
}

// Each colour yields at most one fault, since a negative target is not also tested against its
// flag. With "colour2" at 5 and "hasColTwo" false, the fault speaks of 5 blue seeds; a target of 0
// for an absent colour is fine.
void CheckTargets(const RecordFacts& facts, std::vector<std::string>& faults) {
    if (facts.swipeCount < 1) {
        faults.push_back("\"swipeCount\" is " + std::to_string(facts.swipeCount) + ": a level needs at least one move");
    }
    for (int c = 0; c < 4; ++c) {
        const int target = facts.colourTargets[static_cast<std::size_t>(c)];
        const std::string key = kTargetKeys[static_cast<std::size_t>(c)];
        if (target < 0) {
            faults.push_back("\"" + key + "\" is " + std::to_string(target) + ": a colour target is 0 or more");
        } else if (target > 0 && !facts.hasColour[static_cast<std::size_t>(c)]) {
            faults.push_back("\"" + key + "\" asks for " + std::to_string(target) + " " + ColourName(c) +
                             " seeds, but \"" + kColourFlags[static_cast<std::size_t>(c)] + "\" is false: no " +
                             ColourName(c) + " seed comes in this level");
        }
    }
}

}  // namespace

// A number outside 0 to 3 comes back as text such as "colour 4", so a fault message can be built
// from a bad value without reading past the list.
std::string ColourName(int colour) {
    static const std::array<const char*, 4> names{"red", "blue", "purple", "turquoise"};
    return colour >= 0 && colour < 4 ? names[static_cast<std::size_t>(colour)] : "colour " + std::to_string(colour);
}

std::string ShapeName(int shapeNumber) {
    // Both ends are tested before the index is used, because a negative number would turn into a
    // huge one in the cast.
    if (shapeNumber < 0 || shapeNumber >= static_cast<int>(ShapeManager::ShapeNames.size())) {
        return "shape " + std::to_string(shapeNumber);
    }
    return ShapeManager::ShapeNames[static_cast<std::size_t>(shapeNumber)];
}

// Reading goes through LevelStat instead of picking keys out of the JSON here, so defaults and
// type checks stay in one place. On failure exactly one fault is added and there are no facts to
// check.
std::optional<RecordFacts> ReadRecord(const json& record, std::vector<std::string>& faults) {
    LevelStat stat;
    std::string error;
    if (!LevelStat::ReadParsedRecord(record, stat, error)) {
        faults.push_back(error);
        return std::nullopt;
    }
    // The code below takes rounds.front(), which needs at least one round, so it relies on the
    // reader turning away a record with none.
    RecordFacts facts;
    facts.worldID = stat.worldID;
    facts.levelID = stat.levelID;
    facts.actualLvlID = stat.actualLvlID;
    for (int c = 0; c < 4; ++c) facts.hasColour[static_cast<std::size_t>(c)] = stat.hasColor(c);
    facts.shapesNOTToInclude = stat.shapesNOTToInclude;
    // Only the first round record is played.
    const auto& round = stat.rounds.front();
    facts.swipeCount = round.swipeCount;
    // "colour1" lands at index 0 and "colour4" at index 3, in line with hasColour.
    facts.colourTargets = {round.colour1, round.colour2, round.colour3, round.colour4};
    return facts;
}

// Call this only with facts that ReadRecord drew from the same record: at("rounds") throws when
// the key is absent. The checks do not stop at the first fault, so one record can collect several.
void CheckRecord(const json& record, const RecordFacts& facts, std::vector<std::string>& faults) {
    UnknownKeys(record,
                {"worldID", "levelID", "actualLvlID", "difficulty", "hasColOne", "hasColTwo", "hasColThree",
                 "hasColFour", "shapesNOTToInclude", "rounds"},
                "", faults);
    const json& rounds = record.at("rounds");
    // Every round has its keys checked, though the facts hold the values of the first one alone.
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        UnknownKeys(rounds[i], {"swipeCount", "colour1", "colour2", "colour3", "colour4"},
                    "round " + std::to_string(i) + ": ", faults);
    }
    if (facts.worldID >= kWorlds || facts.levelID >= kLevelsPerWorld) {
        faults.push_back("level " + std::to_string(facts.worldID) + "_" + std::to_string(facts.levelID) +
                         " lies outside the eight worlds of eight levels (0_0 to 7_7)");
    }
    // Counts from 1 across the worlds: 0_0 is 1, 2_3 is 20 and 7_7 is 64.
    const int running = facts.worldID * kLevelsPerWorld + facts.levelID + 1;
    if (facts.actualLvlID != running) {
        faults.push_back("\"actualLvlID\" is " + std::to_string(facts.actualLvlID) + ", but level " +
                         std::to_string(facts.worldID) + "_" + std::to_string(facts.levelID) + " is number " +
                         std::to_string(running) + " of the game (world × 8 + level + 1)");
    }
    if (std::none_of(facts.hasColour.begin(), facts.hasColour.end(), [](bool on) { return on; })) {
        faults.emplace_back("every colour flag is false: the level would deal no seed");
    }
    CheckShapes(facts, faults);
    CheckTargets(facts, faults);
}

}  // namespace tamo::levels
