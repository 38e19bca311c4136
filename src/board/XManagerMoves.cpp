// The board manager's move search: where the target shape can be traced, whether the player
// is stuck, and the hint clock.
#include <algorithm>

#include "audio/SoundController.h"
#include "board/GridCell.h"
#include "board/GridRestructure.h"
#include "board/ShuffleManager.h"
#include "board/X.h"
#include "board/XManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "round/Game.h"
#include "round/ShapeManager.h"
#include "round/TutorialHighlight.h"

using platform::EndOfFrame;
using platform::Routine;
using platform::Seconds;
using platform::Until;

// Gives null when there is no queue or no shape list, so CurrentShape is not asked on an empty
// one. The shape belongs to the shape manager, and callers treat null as nothing to search for.
const Shape* XManager::TargetShape() const {
    if (!_ShapeManager || _ShapeManager->nextShape.empty() || _ShapeManager->Shapes.empty()) return nullptr;
    return &_ShapeManager->CurrentShape();
}

bool XManager::Shuffling() const { return _ShuffleMan && _ShuffleMan->shuffling; }

// Rows count upwards, so up adds one. newCell is the fallback for a null start, an unknown
// direction or a step off the board; the searches here pass null for it.
GridCell* XManager::GetCellViaDirection(GridCell* newCell, GridCell* oldCell, int dir) const {
    if (!oldCell) return newCell;
    int dRow = 0, dCol = 0;
    switch (dir) {
        case ShapeManager::down: dRow = -1; break;
        case ShapeManager::up: dRow = 1; break;
        case ShapeManager::left: dCol = -1; break;
        case ShapeManager::right: dCol = 1; break;
        case ShapeManager::down_right:
            dRow = -1;
            dCol = 1;
            break;
        case ShapeManager::down_left:
            dRow = -1;
            dCol = -1;
            break;
        case ShapeManager::up_right:
            dRow = 1;
            dCol = 1;
            break;
        case ShapeManager::up_left:
            dRow = 1;
            dCol = -1;
            break;
        default: return newCell;
    }
    const int row = oldCell->row + dRow, column = oldCell->column + dCol;
    // Both axes are checked before the index is formed. Without the column check, a step left from
    // column 0 would land on the last cell of the row below.
    if (row < 0 || row >= numberOfRows || column < 0 || column >= numberOfColums) return newCell;
    const std::size_t index = static_cast<std::size_t>(row * numberOfColums + column);
    // During set-up gridCell is refilled one cell per frame and can be shorter than rows times
    // columns, hence the size check.
    return index < gridCell.size() ? gridCell[index] : newCell;
}

bool XManager::CheckCellIsInUse(const GridCell* cell, bool checkTrappedLogic) const {
    if (!cell || !cell->inUse) return false;
    return !checkTrappedLogic || IsNonTrappedSeedCell(cell->gridState);
}

GridCell* XManager::FindCellForHintViaDir(GridCell* cell, int dir) const {
    GridCell* next = GetCellViaDirection(nullptr, cell, dir);
    if (next && next->inUse && next->colourX == cell->colourX) return next;
    return nullptr;
}

// Follows each list of steps from each start cell through neighbours of the same colour, and
// appends the paths to shapes without clearing it. A path is accepted at the fewest swipes the
// shape allows, so a minimum of two stores three cells. With findOne the search ends at the first
// hit.
std::vector<std::vector<GridCell*>>& XManager::FindAvailableShapes(std::vector<std::vector<GridCell*>>& shapes,
                                                                   bool findOne,
                                                                   const std::vector<GridCell*>& gridCellsToLookIn,
                                                                   const Shape& shapeToLookFor) const {
    if (shapeToLookFor.combinationLength.empty()) return shapes;
    const int length = shapeToLookFor.combinationLength.front();
    const int fewest = shapeToLookFor.lowestShapeNumSwipes;
    GridCell* path[8];
    for (GridCell* start : gridCellsToLookIn) {
        if (!CheckCellIsInUse(start, false)) continue;
        bool found = false;
        for (const std::vector<int>& steps : shapeToLookFor.swipeCombination) {
            int count = 1;
            path[0] = start;
            const int limit = std::min<int>(length, static_cast<int>(steps.size()));
            // The path array holds the start and seven steps, and the count check keeps a longer
            // list from writing past it.
            for (int s = 0; s < limit && count < 8; ++s) {
                GridCell* next = FindCellForHintViaDir(path[count - 1], steps[static_cast<std::size_t>(s)]);
                if (!next) break;
                path[count++] = next;
                if (count - 1 >= fewest) {
                    shapes.emplace_back(path, path + count);
                    found = true;
                    break;
                }
            }
            // One path per start cell is enough. A random choice among the results is therefore
            // spread over start cells, not over every way to trace the shape.
            if (found) break;
        }
        if (found && findOne) return shapes;
    }
    return shapes;
}

std::vector<GridCell*> XManager::FindCellsForShape(bool useTargetShape) {
    const Shape* shape = nullptr;
    if (useTargetShape) {
        shape = TargetShape();
    } else if (_ShapeManager && static_cast<int>(_ShapeManager->Shapes.size()) > ShapeManager::Dash) {
        shape = &_ShapeManager->GetShapeByType(ShapeManager::Dash);
    }
    if (!shape) return {};
    std::vector<std::vector<GridCell*>> shapes;
    FindAvailableShapes(shapes, false, gridCell, *shape);
    if (shapes.empty()) return {};
    return shapes[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(shapes.size())))];
}

void XManager::CheckAnyPlayerLocations() {
    // A free first cell means the player can still throw, so the board is not stuck whatever the
    // shapes look like.
    if (!FirstCells.empty() || roundRewarding) return;
    const Shape* shape = TargetShape();
    if (!shape) return;
    std::vector<std::vector<GridCell*>> shapes;
    FindAvailableShapes(shapes, false, gridCell, *shape);
    if (shapes.empty()) {
        // Remembered so that ShapeFound repeats the check after its next capture.
        checkedShuffling = true;
        StartRoutine(CheckAnyPlayerLocationsWait());
        return;
    }
    checkedShuffling = false;
    if (hintTimer > 3 && hintActive) GetShapeToHint();
}

// Confirms a stuck board before shuffling. If seeds are still below slides it waits for them to
// settle and checks again from the start, as the movement may have made a shape.
Routine XManager::CheckAnyPlayerLocationsWait() {
    co_await EndOfFrame{};
    if (numberBelowSlides <= 0) {
        // Several bookings in one frame may all find the board stuck: one shuffle answers them.
        if (_ShuffleMan && !_ShuffleMan->shuffling) _ShuffleMan->StartRoutine(_ShuffleMan->SimpleShuffle());
        co_return;
    }
    co_await Until{[this] {
        return numberBelowSlides <= 0 && (!_GridRestructure || !_GridRestructure->checkingSlidesInProgress);
    }};
    CheckAnyPlayerLocations();
}

void XManager::MUpdate() {
    if (hintActive) HintTimer();
}

void XManager::HintTimer() {
    if (_Game && _Game->shapeSwiping) return;
    hintTimer += world().clock().deltaTime;
    if (hintTimer <= maxTimer) return;
    // Falls back to 3 and not to zero, which leaves it above the 2.5 that GetShapeToHint asks for.
    // When it is not the player's turn, the next attempt also comes sooner: with a limit of 4,
    // after about one second.
    hintTimer = 3;
    bool playersTurn = !IsTutorial();
    if (!playersTurn && _Game && _Game->_TutHL) {
        // In the tutorial a hint waits for the step that expects the player's input, and for the
        // girl to finish filling the board.
        playersTurn = _Game->_TutHL->GetCurrentTutInput() == TutorialHighlight::User && !_TamoPreparingGrid;
    }
    if (playersTurn) {
        GetShapeToHint();
        hintTimer = 0;
    }
}

void XManager::GetShapeToHint() {
    // A guard against hints in quick succession; the clock is reset even if no shape is then
    // found.
    if (hintTimer < 2.5f) return;
    hintTimer = 0;
    const Shape* shape = TargetShape();
    if (!shape) return;
    std::vector<std::vector<GridCell*>> shapes;
    FindAvailableShapes(shapes, false, gridCell, *shape);
    if (shapes.empty()) return;
    const int pick = platform::Random::Range(0, static_cast<int>(shapes.size()));
    StartRoutine(ActivateHint(shapes[static_cast<std::size_t>(pick)], 0));
}

// Holds its own copy of the cells, since the caller's list is gone by the time the wait ends. The
// loop stops at the first cell without a seed, so the cells after it get no animation.
Routine XManager::ActivateHint(std::vector<GridCell*> shape, float time) {
    co_await Seconds{time};
    audio::SoundController::Instance().PlayNewSound(audio::Effect::Hint);
    for (GridCell* cell : shape) {
        if (!cell || !cell->_X_) break;
        if (cell->_X_->_animator) cell->_X_->_animator->SetTrigger("ShowHint");
    }
    hintTimer = 0;
}

GridCell* XManager::FindCellReShuffleViaDir(GridCell* cell, int dir, int shapeCount, bool checkIsTrapped) const {
    GridCell* next = GetCellViaDirection(nullptr, cell, dir);
    if (!next) return nullptr;
    // The trapped test is skipped at a shapeCount of zero. Unlike the hint search, colour and
    // occupancy are not looked at here.
    if (shapeCount > 0 && checkIsTrapped && !IsNonTrappedSeedCell(next->gridState)) return nullptr;
    return next;
}
