#pragma once
// Gravity and slides: after a capture each touched column closes up between its stops, slide
// cells move the seed resting on them into the next column, and when nothing slides any more
// the cells that can never be filled are hidden and the shuffle segments are checked.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class GameObject;
enum class Ease;
}  // namespace platform
class XManager;
class ShuffleManager;
class GridCell;
class X;
class RoundManagerChecks;
class BoardWatcher;
class Score;
class SpiritTarget;

class GridRestructure : public platform::Component {
public:
    XManager* _Xman = nullptr;
    ShuffleManager* _ShuffleMan = nullptr;
    platform::Ease xDropTweenType;
    platform::Ease xSlideTweenType;
    float tweenDuration = 0.3f;
    float slideTweenDuration = 0.35f;
    std::vector<X*> slidingXs;
    bool checkingSlides = false;
    bool checkingSlidesInProgress = false;

    // Capture.
    RoundManagerChecks* _RMC = nullptr;
    BoardWatcher* _TamoInGame = nullptr;  // the girl, told of popped bubbles
    Score* _Score = nullptr;
    std::array<std::string, 4> spiritSeedMat{"SpiritRed", "SpiritBlue", "SpiritPurple", "SpiritTurquoise"};
    std::array<platform::Color, 4> spiritSeedCol{};
    std::array<SpiritTarget*, 4> seedStatueColliders{};
    static constexpr int bubbleIncrease = 2;
    platform::GameObject* bubbleTempParent = nullptr;

    GridRestructure();

    void MStart(XManager* xman, ShuffleManager* SM);
    void GetAllCellsInColumns(std::vector<GridCell*>& allCellsInColum, int col) const;
    // Fills the column's stops (rows it cannot pass), staying seeds (with their cells) and
    // captured cells, each ascending by row.
    void DefineAndOrderCells(const std::vector<GridCell*>& allCellsInColum, int col,
                             std::vector<GridCell*>& unswipedCells, std::vector<X*>& unswipedXs,
                             std::vector<GridCell*>& swipedCells, std::vector<int>& nonDropLocations) const;
    // One traced cell per captured run of the column, the runs split at glass cells.
    std::vector<GridCell*> FindCellThatsNotIce(int col, const std::vector<GridCell*>& actualCellCombo,
                                               const std::vector<int>& colSegments) const;
    // The destinations of the stretch holding swipedCell, and the staying seeds kept in it.
    void SetNewDestinations(std::vector<GridCell*>& newDestinations, const std::vector<GridCell*>& allCellsInColum,
                            std::vector<X*>& unswipedXs, int col, const std::vector<int>& nonDropLocations,
                            const std::vector<GridCell*>& unswipedCells, GridCell* swipedCell) const;
    void ReOrderSeeds(const std::vector<X*>& unswipedXs, const std::vector<GridCell*>& newDestinations,
                      float removeTime, int col);
    // Closes up the stretch of `col` that holds `cell`, the falls starting after `removeTime`.
    void CloseUpStretch(int col, GridCell* cell, float removeTime);

    platform::Routine CheckSlides(bool byPass);
    void ManualReorderBelowOrAboveRotation(GridCell* rotationCell, bool below);
    void EndLevel();

    platform::Routine ShapeFound(std::vector<GridCell*> CellCombination, bool fromSwiping, bool fromReward);

    // Slides done since the level began (for the tests and the runner).
    int slidesDone = 0;
    // Slide passes running now. The two flags above are shared by passes that overlap (each
    // close-up after a slide starts one), so only this count tells that none is left.
    int RunningPasses() const { return runningPasses_; }
    // The segment check that follows a slide chain is still to come.
    bool SegmentCheckPending() const { return segmentCheck_.IsRunning(); }

protected:
    void Awake() override;

private:
    platform::Routine CheckSegmentShuffle();
    void GlassStep(const std::vector<GridCell*>& glassCells, int col, float& removeTime);
    void BubbleStep(const std::vector<GridCell*>& bubbleCells, int col, bool fromReward, float& removeTime);
    void RemovalStep(const std::vector<GridCell*>& swipedCells, const std::vector<GridCell*>& bubbleCells,
                     bool fromSwiping, float& removeTime);
    platform::RoutineHandle segmentCheck_;
    int runningPasses_ = 0;
};
