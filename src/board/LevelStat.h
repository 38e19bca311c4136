#pragma once
// The level record: which world and place a level has, how hard it is, which colours and
// target shapes it uses, and its round records. The authored half lives here; the progress the
// player earns (unlocked, achieved, flower rating) is kept in plain fields until the saving
// piece of the world map takes them over.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Component.h"
#include "progress/LevelStatManagerBase.h"

// One world's keeper of level records: the world-map half (levels of a world, unlocking,
// outcomes, saving) comes from its base; here are the record types the round and board read.
class LevelStatManager : public LevelStatManagerBase {
public:
    // One round of a level: the bubble and glass counts come from the level file, the moves and
    // colour targets are authored with the level.
    struct RoundStats {
        bool hasBubbles = false;
        bool hasGlass = false;
        int numberOfBubblesToPop = 0;
        int numberOfGlass = 0;
        std::array<int, 4> numberOfGlassPerColours{};
        int swipeCount = 0;
        int colour1 = 0;
        int colour2 = 0;
        int colour3 = 0;
        int colour4 = 0;

        // A goal colour is in ice when the level holds glass of that colour.
        bool GetIsInIce(int v) const;
        int colourTarget1() const { return colour1; }
        int colourTarget2() const { return colour2; }
        int colourTarget3() const { return colour3; }
        int colourTarget4() const { return colour4; }
        int colourTarget(int colour) const;  // 0..3, 0 for any other colour
        int NumberOfSwipes() const { return swipeCount; }
        void SetNumberOfSwipes(int swipes) { swipeCount = swipes; }
    };

    enum class Difficulty { easy = 0, medium = 1, hard = 2 };

    // The read-only view of a level that the round reads: a copy, so nobody can change the record
    // through it.
    struct LevelInfo {
        int levelId = 0;
        int actualLvlID = 0;
        int worldId = 0;
        bool levelAcheived = false;
        bool levelUnlocked = false;
        bool hasColOne = true;
        bool hasColTwo = true;
        bool hasColThree = true;
        bool hasColFour = true;
        std::vector<std::string> shapesNOTToInclude;
        std::vector<int> starValue;
        LevelStatManager::Difficulty Difficulty = LevelStatManager::Difficulty::easy;
    };
};

class LevelStat : public platform::Component {
public:
    using difficulty = LevelStatManager::Difficulty;

    int worldID = 0;
    int levelID = 0;
    int actualLvlID = 0;
    difficulty _difficulty = difficulty::easy;
    bool hasColOne = true;
    bool hasColTwo = true;
    bool hasColThree = true;
    bool hasColFour = true;
    std::vector<std::string> shapesNOTToInclude;
    std::vector<LevelStatManager::RoundStats> rounds;

    // Progress, saved by the world map's keeper.
    bool levelUnlocked = false;
    bool levelAcheived = false;
    std::vector<int> starValue{-1, -1, -1};

    int worldId() const { return worldID; }
    int WorldlD() const { return worldID; }
    int levelId() const { return levelID; }
    int ActualLvlID() const { return actualLvlID; }
    difficulty Difficulty() const { return _difficulty; }

    bool hasColor(int i) const;
    bool hasShape(std::string_view name) const;
    LevelStatManager::LevelInfo Info() const;

    // Reads one level record ({"worldID":…, "rounds":[…]}, the entries of data/levels.json).
    // On a fault nothing is changed and `error` says what is wrong.
    static bool ReadRecord(std::string_view text, LevelStat& into, std::string& error);
    // The same for a record already parsed.
    static bool ReadParsedRecord(const nlohmann::json& record, LevelStat& into, std::string& error);
};
