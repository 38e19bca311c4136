#pragma once
// The trace of a swipe: cells added one touching same-coloured seed at a time, going back,
// the integrity check, and the decision at release.
#include <vector>

#include "platform/scene/Component.h"

class GridCell;
class X;
class XManager;
class XLine;
class ShapeManager;
class Game;

class ShapeSwipe : public platform::Component {
public:
    enum SwipeModes : int { NORMAL = 0, SWITCHX = 1 };

    struct SwipeResult {
        bool success = false;
        bool swipedOff = false;
        GridCell* previousGridCell = nullptr;
    };

    std::vector<int> currentCombination;  // directions traced, one fewer than the cells
    std::vector<GridCell*> combinationCell;
    std::vector<X*> combinationX;
    int caseSwitch = 1;  // 1 waiting, 2 looking under the pointer, 3 candidate found
    bool hasReset = true;
    X* currentHitX = nullptr;
    X* firstX = nullptr;
    SwipeModes SwipeMode = NORMAL;
    std::vector<X*> SwapCells;
    std::vector<X*> AllowedSwaps;

    XManager* _XManager = nullptr;
    ShapeManager* _ShapeManager = nullptr;
    XLine* _XLine = nullptr;
    Game* _Game = nullptr;

    static constexpr int kMaxCells = 5;

    void AddCombination(GridCell* cell);
    SwipeResult CheckConditions();
    void SetPotentialXForChecking(X* x) { currentHitX = x; }
    X* GetX_ForController(GridCell* newPotentialCell);
    void CheckShapeMatch(bool& foundShape);
    void ResetShapeSwipping(bool shapeC);

    std::vector<GridCell*> GetNeighbours(GridCell* currentCell) const;
    GridCell* GetNeighboursByDir(GridCell* currentCell, int dir) const;
    bool NeighbourHasColour(GridCell* currentCell, int col) const;
    bool CheckNeighbours(int row, int col, GridCell* currentCell) const;

    // The per-frame pointer step; public so the controller and tests can drive it.
    void NormalSwipe();
    void SwitchSwipe();
    void AddSwapCell(X* x);
    bool CheckAllComboCells();

protected:
    void Start() override;
    void Update() override;
};
