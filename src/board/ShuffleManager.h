#pragma once
// Shuffles: when nothing can be thrown or traced the whole board is recoloured around one
// placement of the target shape; a closed segment that filled up without any shape inside it
// is recoloured on its own. Seeds are never moved, only recoloured (and missing ones added).
#include <vector>

#include "platform/scene/Component.h"

class XManager;
class GridCell;
class X;
struct Shape;
class ShapeSwipe;
class RoundManager;
class RoundManagerChecks;

class ShuffleManager : public platform::Component {
public:
    struct GridShuffleSegments {
        int groupId = 0;
        std::vector<GridCell*> newCellsToAdd;
        bool capsuled = true;
        int cellsInUse = -1;
        int deltaCellsInUse = -1;

        void AddNewCell(GridCell* cell) { newCellsToAdd.push_back(cell); }
        bool CheckIsFull();
    };

    XManager* _Xman = nullptr;
    ShapeSwipe* _ShapeSwipe = nullptr;
    RoundManager* _Rm = nullptr;
    RoundManagerChecks* _RMC = nullptr;
    std::vector<GridShuffleSegments> gridSegments;
    bool shuffling = false;
    int numberOfShuffles = 0;
    std::vector<GridCell*> allSegmentCellsStatic;

    void FindGridSegments();
    platform::Routine StartResetSegments();
    void ResetSetSegments();
    void AddSegmentCell(GridCell* cell, int g);
    void CheckSegmentedCells();
    platform::Routine SimpleShuffle();
    platform::Routine ShuffleSegmentActivate(int segmentIndex);
    void FindGridToReShuffle(const std::vector<GridCell*>& cellsToLookThrough,
                             std::vector<std::vector<GridCell*>>& availableGridSpaces, const Shape& shapeToFind) const;
    std::vector<GridCell*> PickRandomSeeds(const std::vector<GridCell*>& gridCells,
                                           const std::vector<GridCell*>& pickedShape) const;
    int GetColourIfIceBlock(const std::vector<GridCell*>& pickedShape) const;
    bool ShapeContainsIce(const std::vector<GridCell*>& list) const;
    platform::Routine ChangeColourOfX(X* x_, int col);
    void EndLevel();

private:
    platform::Routine Recolour(std::vector<GridCell*> pick, std::vector<GridCell*> others, int colour);
    platform::Routine AfterShuffle();
    void FindCollaborators();
};
