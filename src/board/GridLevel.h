#pragma once
// Reads a level's two files (the level file and the segment file) and keeps the board's
// two-dimensional lookups. A level that cannot be read is refused with a logged message that
// names the file and the fault; nothing of it is used.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Grid2D.h"
#include "platform/scene/Component.h"

class GridCell;
class LevelStat;

struct LevelSegments {
    std::vector<int> Round1Segments;
};

class GridLevel : public platform::Component {
public:
    std::optional<std::string> jsonString;
    nlohmann::json itemData;
    int RowCount = 0;
    int ColCount = 0;
    bool IntroRandom = false;
    Grid2D<int> array2Da;
    Grid2D<GridCell*> gridCell2D;
    Grid2D<int> segmentArray;
    LevelSegments levelSegments;

    // Loads both files of the level; false (with the fault logged) when either is missing or
    // malformed, and then no board may be built from it.
    bool SetJson(const std::string& levelID, LevelStat& lvl);
    // Sizes, states and the first round's bubble and glass counts.
    bool LoadLevelGrid(LevelStat& lvl);
    // The loaders below answer empty (or zeros) while no level is loaded.
    void LoadSegments();
    void LoadSeedGrid(Grid2D<int>& seedCols);
    void LoadStartingShapes(std::array<int, 10>& shapeOrder);
    void LoadStartingSeeds(std::vector<int>& seedOrder);

    GridCell* FindCell(int row, int colum) const;
    bool CheckHasBlockInCol(int col) const;
    int FindHighestBlockInCol(int col) const;
    int _LevelSegmentVal(int col, int row) const;

    // A level played from files outside data/ (the runner's --level-file and --segment-file):
    // their texts are used in place of the resources until cleared.
    void UseLevelTexts(std::string levelText, std::string segmentText, std::string levelName, std::string segmentName);
    void ClearLevelTexts();

    // The resource paths of a level: "GridLevels/World0/Level_0_3" and "Segments/World0/Level_0_3".
    static std::string LevelPath(int world, int level);
    static std::string SegmentPath(int world, int level);

    // Checks a level file / segment file; the message names `fileName` and the fault.
    static bool ValidateLevelText(std::string_view text, std::string_view fileName, std::string& error);
    static bool ValidateSegmentText(std::string_view text, std::string_view fileName, int cellCount,
                                    std::string& error);

    const std::string& lastError() const { return lastError_; }

private:
    bool Fail(std::string message);
    const nlohmann::json& Round() const;  // element 0 of "GridStateLevels"

    std::optional<std::string> levelTextOverride_;
    std::optional<std::string> segmentTextOverride_;
    std::string levelNameOverride_;
    std::string segmentNameOverride_;
    std::string levelFileName_;
    std::string lastError_;
};
