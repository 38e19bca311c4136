/*
 * Reads a level's JSON record and answers questions about its colours, shapes and targets.
 * ReadRecord parses the text and passes it to ReadParsedRecord, which checks each part through
 * small readers that return false and describe the fault. Values are gathered in locals and copied
 * into the target only after the last check, so a refused record leaves the target unchanged.
 */
#include "board/LevelStat.h"

#include <algorithm>

#include <nlohmann/json.hpp>

// An index outside the list, negative ones included, counts as no glass, so callers need not check
// the colour first.
bool LevelStatManager::RoundStats::GetIsInIce(int v) const {
    if (v < 0 || v >= static_cast<int>(numberOfGlassPerColours.size())) return false;
    return numberOfGlassPerColours[static_cast<std::size_t>(v)] > 0;
}

// Colours count from 0 while the fields count from 1: colour 2 reads colour3. An unknown colour
// has a target of 0.
int LevelStatManager::RoundStats::colourTarget(int colour) const {
    switch (colour) {
        case 0: return colour1;
        case 1: return colour2;
        case 2: return colour3;
        case 3: return colour4;
        default: return 0;
    }
}

bool LevelStat::hasColor(int i) const {
    switch (i) {
        case 0: return hasColOne;
        case 1: return hasColTwo;
        case 2: return hasColThree;
        case 3: return hasColFour;
        default: return false;
    }
}

// The list names the shapes left out, so a name that is not on it, even an unknown one, counts as
// available.
bool LevelStat::hasShape(std::string_view name) const {
    return std::find(shapesNOTToInclude.begin(), shapesNOTToInclude.end(), name) == shapesNOTToInclude.end();
}

LevelStatManager::LevelInfo LevelStat::Info() const {
    LevelStatManager::LevelInfo info;
    info.levelId = levelID;
    info.actualLvlID = actualLvlID;
    info.worldId = worldID;
    info.levelAcheived = levelAcheived;
    info.levelUnlocked = levelUnlocked;
    info.hasColOne = hasColOne;
    info.hasColTwo = hasColTwo;
    info.hasColThree = hasColThree;
    info.hasColFour = hasColFour;
    info.shapesNOTToInclude = shapesNOTToInclude;
    info.starValue = starValue;
    info.Difficulty = _difficulty;
    return info;
}

namespace {

using nlohmann::json;

// A missing optional key succeeds and leaves `out` as it was, so the caller's initial value is the
// default. A number written as 12.0 is refused, since JSON reads it as floating point.
bool ReadInt(const json& object, const char* key, int& out, bool required, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) error = std::string("missing key \"") + key + "\"";
        return !required;
    }
    if (!it->is_number_integer()) {
        error = std::string("\"") + key + "\" is not an integer";
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadBool(const json& object, const char* key, bool& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) return true;  // the colour flags default to true
    // Numbers do not pass as flags: 1 or 0 is refused.
    if (!it->is_boolean()) {
        error = std::string("\"") + key + "\" is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool ReadRound(const json& entry, LevelStatManager::RoundStats& round, std::string& error) {
    if (!entry.is_object()) {
        error = "a round record is not an object";
        return false;
    }
    // The chain stops at the first failure, so the error names the first fault found. Colours that
    // are absent keep the defaults of RoundStats.
    return ReadInt(entry, "swipeCount", round.swipeCount, true, error) &&
           ReadInt(entry, "colour1", round.colour1, false, error) &&
           ReadInt(entry, "colour2", round.colour2, false, error) &&
           ReadInt(entry, "colour3", round.colour3, false, error) &&
           ReadInt(entry, "colour4", round.colour4, false, error);
}

}  // namespace

bool LevelStat::ReadRecord(std::string_view text, LevelStat& into, std::string& error) {
    // The last argument turns off exceptions. Malformed text gives a discarded value instead,
    // which ReadParsedRecord refuses like any other non-object.
    return ReadParsedRecord(json::parse(text, nullptr, false), into, error);
}

bool LevelStat::ReadParsedRecord(const json& doc, LevelStat& into, std::string& error) {
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    int world = 0, level = 0, actual = 0, diff = 0;
    if (!ReadInt(doc, "worldID", world, true, error) || !ReadInt(doc, "levelID", level, true, error) ||
        !ReadInt(doc, "actualLvlID", actual, true, error) || !ReadInt(doc, "difficulty", diff, false, error)) {
        return false;
    }
    if (world < 0 || level < 0) {
        error = "\"worldID\" and \"levelID\" must not be negative";
        return false;
    }
    // Checked here because the number is cast straight to the enum further down. An absent
    // difficulty stays 0, which is easy.
    if (diff < 0 || diff > 2) {
        error = "\"difficulty\" must be 0 (easy), 1 (medium) or 2 (hard)";
        return false;
    }
    bool colours[4] = {true, true, true, true};
    if (!ReadBool(doc, "hasColOne", colours[0], error) || !ReadBool(doc, "hasColTwo", colours[1], error) ||
        !ReadBool(doc, "hasColThree", colours[2], error) || !ReadBool(doc, "hasColFour", colours[3], error)) {
        return false;
    }
    // Stays empty when the key is absent, which makes all shapes available and replaces any list
    // the target held before.
    std::vector<std::string> excluded;
    if (auto it = doc.find("shapesNOTToInclude"); it != doc.end()) {
        if (!it->is_array()) {
            error = "\"shapesNOTToInclude\" is not a list";
            return false;
        }
        for (const auto& name : *it) {
            if (!name.is_string()) {
                error = "\"shapesNOTToInclude\" holds something that is not a shape name";
                return false;
            }
            excluded.push_back(name.get<std::string>());
        }
    }
    auto rounds = doc.find("rounds");
    // The order matters: the iterator may be read only once it is known not to be the end.
    if (rounds == doc.end() || !rounds->is_array() || rounds->empty()) {
        error = "\"rounds\" must be a list with at least one round record";
        return false;
    }
    std::vector<LevelStatManager::RoundStats> parsed;
    for (const auto& entry : *rounds) {
        LevelStatManager::RoundStats round;
        // One bad round refuses the whole record; the rounds read before it are dropped with the
        // local list.
        if (!ReadRound(entry, round, error)) return false;
        parsed.push_back(round);
    }
    // Nothing can be refused from here on. Progress fields such as starValue and levelUnlocked are
    // not part of the record and keep their values.
    into.worldID = world;
    into.levelID = level;
    into.actualLvlID = actual;
    into._difficulty = static_cast<difficulty>(diff);
    into.hasColOne = colours[0];
    into.hasColTwo = colours[1];
    into.hasColThree = colours[2];
    into.hasColFour = colours[3];
    into.shapesNOTToInclude = std::move(excluded);
    into.rounds = std::move(parsed);
    return true;
}
