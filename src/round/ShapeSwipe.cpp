/*
 * Turns the pointer into a trace over neighbouring cells of one colour or, in the other mode, into
 * a swap of two neighbouring seeds. In normal mode a frame first settles a release, then checks
 * that the traced seeds are still in place, then takes one step of caseSwitch. The trace lives in
 * parallel lists of cells and seeds plus a list of directions one shorter, so they must grow,
 * shrink and clear together. The steps here only extend a trace that already has a cell; its first
 * cell has to come in through AddCombination from outside.
 */
#include "round/ShapeSwipe.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "audio/VibrateManager.h"
#include "board/GridCell.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "round/Game.h"
#include "round/RoundPointer.h"
#include "round/ShapeManager.h"
#include "round/TutorialHighlight.h"
#include "round/UITargetShape.h"
#include "round/XLine.h"

namespace {

// Prefers the position of the cell's background and falls back to the stored cell position when it
// has none.
platform::Vec3 CellViewPosition(const GridCell* cell) {
    if (cell->background != nullptr) return cell->background->position();
    return cell->cellPosition;
}

// Rows grow upwards and columns to the right: from row 2, column 3 to row 3, column 3 is up. A
// pair that doesn't touch also gives left, so adjacency has to be checked beforehand.
int DirectionBetween(const GridCell* from, const GridCell* to) {
    if (to->row == from->row && to->column == from->column + 1) return ShapeManager::right;
    if (to->row == from->row && to->column == from->column - 1) return ShapeManager::left;
    if (to->column == from->column && to->row == from->row + 1) return ShapeManager::up;
    if (to->column == from->column && to->row == from->row - 1) return ShapeManager::down;
    return ShapeManager::left;
}

}  // namespace

void ShapeSwipe::Start() {
    // Links that were set beforehand are kept; only empty ones are looked up.
    if (_ShapeManager == nullptr) _ShapeManager = gameObject()->GetComponent<ShapeManager>();
    if (_XLine == nullptr) _XLine = world().FindObjectOfType<XLine>();
}

void ShapeSwipe::Update() {
    if (SwipeMode == NORMAL) {
        NormalSwipe();
    } else {
        SwitchSwipe();
    }
}

// Extends the cells and seeds together, then the directions from the second cell on: three cells
// give two directions. The seed is recorded as it is now, so that CheckAllComboCells can later
// notice a change.
void ShapeSwipe::AddCombination(GridCell* cell) {
    if (cell == nullptr) return;
    combinationCell.push_back(cell);
    combinationX.push_back(cell->_X_);
    // The pop index is the cell's place in the trace: 0 for the first cell, 2 for the third.
    audio::SoundController::Instance().PlayPop(static_cast<int>(combinationCell.size()) - 1);
    if (combinationCell.size() == 1) return;
    if (_ShapeManager != nullptr) _ShapeManager->checkingShape = true;
    const GridCell* previous = combinationCell[combinationCell.size() - 2];
    const int dir = DirectionBetween(previous, cell);
    if (_XLine != nullptr) _XLine->AddAnimation(dir, CellViewPosition(previous));
    currentCombination.push_back(dir);
}

// Compares the seed now in each traced cell with the one recorded when it was added. An emptied or
// exchanged seed drops the whole trace, and false makes NormalSwipe skip the rest of the frame.
bool ShapeSwipe::CheckAllComboCells() {
    for (std::size_t i = 0; i < combinationCell.size(); ++i) {
        X* now = combinationCell[i]->_X_;
        if (now == nullptr || (i < combinationX.size() && now != combinationX[i])) {
            // The board changed under the trace: end it without feedback.
            ResetShapeSwipping(true);
            caseSwitch = 1;
            return false;
        }
    }
    return true;
}

void ShapeSwipe::NormalSwipe() {
    platform::World& w = world();
    const bool pressed = RoundPointer::Pressed(w);
    // hasReset lets a release be judged once: the reset sets it, and it clears only when the
    // pointer is down with a trace begun. Without it, each frame with the pointer up would judge
    // again.
    if (!pressed && !hasReset) {
        bool found = false;
        CheckShapeMatch(found);
    }
    if (!CheckAllComboCells()) return;
    // One state is handled per frame, so adding a cell takes three: 1 moves to 2, 2 finds a seed
    // and moves to 3, and 3 decides and returns to 1.
    switch (caseSwitch) {
        case 3: CheckConditions(); break;
        case 2: {
            X* candidate = nullptr;
            if (!combinationCell.empty()) {
                platform::Collider2D* under = RoundPointer::ColliderUnder(w);
                if (under != nullptr) {
                    // Only the last cell's neighbours are compared with the collider, so a pointer
                    // that jumps further across the board adds nothing.
                    for (GridCell* n : GetNeighbours(combinationCell.back())) {
                        if (!n->inUse || n->backgroundScript == nullptr) continue;
                        if (n->backgroundScript->XBCollider == under) {
                            candidate = n->_X_;
                            break;
                        }
                    }
                }
            }
            if (candidate != nullptr) {
                currentHitX = candidate;
                caseSwitch = 3;
            } else if (!pressed && combinationCell.empty()) {
                caseSwitch = 1;
            }
            break;
        }
        default:
            if (pressed && !combinationCell.empty()) {
                hasReset = false;
                caseSwitch = 2;
            }
            break;
    }
}

// Decides what currentHitX does to the trace: nothing, drop the last cell, or add a new one. The
// result tells a caller which of these happened.
ShapeSwipe::SwipeResult ShapeSwipe::CheckConditions() {
    SwipeResult result;
    if (combinationCell.empty() || combinationCell.back()->_X_ == nullptr) return result;
    // Set before the remaining tests, so that each outcome below goes back to waiting.
    caseSwitch = 1;
    X* last = combinationCell.back()->_X_;
    X* candidate = currentHitX;
    if (candidate == nullptr || candidate->Cell == nullptr) return result;
    if (candidate->colourX != last->colourX) return result;
    // Going back onto the second-to-last cell drops the last one.
    if (combinationCell.size() >= 2 && candidate == combinationCell[combinationCell.size() - 2]->_X_) {
        // With cells A, B, C and the pointer back on B, C is switched off and removed with its
        // direction, leaving A, B and one direction; previousGridCell is then B.
        last->SwipeOff();
        combinationCell.pop_back();
        combinationX.pop_back();
        if (!currentCombination.empty()) currentCombination.pop_back();
        if (_XLine != nullptr) _XLine->RemoveSegment();
        result.swipedOff = true;
        result.success = true;
        result.previousGridCell = combinationCell.back();
        return result;
    }
    GridCell* target = candidate->Cell;
    // Tested again here because currentHitX can also be set through SetPotentialXForChecking,
    // which doesn't look at adjacency.
    if (!CheckNeighbours(target->row, target->column, combinationCell.back())) return result;
    // Going back is handled above this limit, so a full trace of five cells can still be
    // shortened.
    if (static_cast<int>(combinationCell.size()) >= kMaxCells) return result;
    Game* game = _Game != nullptr ? _Game : Game::instance;
    // In a guided swipe the trace may only go on to cells of the shown placement. The test starts
    // once a direction exists, that is, from the third cell.
    if (game != nullptr && game->PlayTutorialMode && !currentCombination.empty() && game->_TutHL != nullptr &&
        game->_TutHL->GetCurrentTutInput() == TutorialHighlight::Swipe &&
        !game->_TutHL->SwipeContainsCell(target->cellNum)) {
        return result;
    }
    result.success = true;
    // Success is already set, so the caller sees an accepted seed although the trace doesn't grow.
    if (candidate->isBelowSlide) return result;
    if (_XLine != nullptr) _XLine->AddSegment(CellViewPosition(target));
    candidate->OpenEyes();
    AddCombination(target);
    // The shape is tested while the pointer is still down, as soon as the trace is long enough:
    // with a lowest count of 2, first when the third cell joins.
    if (_ShapeManager != nullptr &&
        static_cast<int>(currentCombination.size()) >= _ShapeManager->CurrentShape().lowestShapeNumSwipes) {
        _ShapeManager->CheckCorrectShape(currentCombination, combinationCell);
    }
    return result;
}

// Looks up the seed without touching the trace; null when the cell isn't in use, isn't next to the
// last traced cell, or holds no seed.
X* ShapeSwipe::GetX_ForController(GridCell* newPotentialCell) {
    if (newPotentialCell == nullptr || combinationCell.empty() || !newPotentialCell->inUse) return nullptr;
    for (GridCell* n : GetNeighbours(combinationCell.back())) {
        if (n == newPotentialCell) return n->_X_;
    }
    return nullptr;
}

// Settles the trace at release. Too few directions end it with wrong-shape feedback; otherwise the
// manager judges it first, since the reset empties the lists it reads.
void ShapeSwipe::CheckShapeMatch(bool& foundShape) {
    foundShape = false;
    const int lowest = _ShapeManager != nullptr ? _ShapeManager->CurrentShape().lowestShapeNumSwipes : 1;
    if (static_cast<int>(currentCombination.size()) < lowest) {
        ResetShapeSwipping(false);
    } else {
        if (_ShapeManager != nullptr) _ShapeManager->CheckShape(currentCombination, combinationCell, foundShape);
        ResetShapeSwipping(true);
    }
    caseSwitch = 1;
}

void ShapeSwipe::ResetShapeSwipping(bool shapeC) {
    // shapeC false asks for the wrong-shape feedback, but a lone cell is no attempt at a shape and
    // gets none.
    if (!shapeC && combinationCell.size() > 1) {
        if (_ShapeManager != nullptr && _ShapeManager->_UITargetShape != nullptr)
            _ShapeManager->_UITargetShape->WrongShape();
        for (GridCell* cell : combinationCell) {
            if (cell->_X_ != nullptr) cell->_X_->ActivateWrongShape();
        }
    }
    for (GridCell* cell : combinationCell) {
        if (cell->backgroundScript != nullptr) cell->backgroundScript->ResetFromSwipe();
        if (!shapeC && cell->_X_ != nullptr) cell->_X_->ResetAnim();
    }
    // Goes through the recorded seeds, because a cell may by now hold another seed or none.
    for (X* x : combinationX) {
        if (x != nullptr) x->ResetAnim();
    }
    if (_XLine != nullptr) _XLine->ResetLine();
    if (_ShapeManager != nullptr) _ShapeManager->Reset();
    Game* game = _Game != nullptr ? _Game : Game::instance;
    if (game != nullptr) game->shapeSwiping = false;
    combinationCell.clear();
    combinationX.clear();
    currentCombination.clear();
    hasReset = true;
    caseSwitch = 1;
}

// Neighbours beyond the edge are left out, so a corner cell gives at most two.
std::vector<GridCell*> ShapeSwipe::GetNeighbours(GridCell* currentCell) const {
    std::vector<GridCell*> found;
    for (int dir : {ShapeManager::left, ShapeManager::right, ShapeManager::down, ShapeManager::up}) {
        if (GridCell* n = GetNeighboursByDir(currentCell, dir)) found.push_back(n);
    }
    return found;
}

GridCell* ShapeSwipe::GetNeighboursByDir(GridCell* currentCell, int dir) const {
    // This const method doesn't keep the manager it finds, so the lookup repeats on each call
    // while _XManager is unset.
    XManager* xm = _XManager != nullptr ? _XManager : world().FindObjectOfType<XManager>();
    if (xm == nullptr || currentCell == nullptr) return nullptr;
    int row = currentCell->row;
    int col = currentCell->column;
    switch (dir) {
        case ShapeManager::down: --row; break;
        case ShapeManager::up: ++row; break;
        case ShapeManager::left: --col; break;
        case ShapeManager::right: ++col; break;
        default: return nullptr;
    }
    // Must come before the index: with 6 columns, row 2, column -1 would give 11, which is the
    // last cell of row 1.
    if (row < 0 || col < 0 || row >= xm->numberOfRows || col >= xm->numberOfColums) return nullptr;
    const std::size_t index = static_cast<std::size_t>(row * xm->numberOfColums + col);
    return index < xm->gridCell.size() ? xm->gridCell[index] : nullptr;
}

bool ShapeSwipe::NeighbourHasColour(GridCell* currentCell, int col) const {
    for (GridCell* n : GetNeighbours(currentCell)) {
        if (n->inUse && n->colourX == col) return true;
    }
    return false;
}

// True when row and column distance add up to exactly 1: a diagonal gives 2 and the cell itself 0.
bool ShapeSwipe::CheckNeighbours(int row, int col, GridCell* currentCell) const {
    if (currentCell == nullptr) return false;
    const int dr = std::abs(row - currentCell->row);
    const int dc = std::abs(col - currentCell->column);
    return dr + dc == 1;
}

// Runs on each frame the pointer is down, so holding it on one seed passes that seed to
// AddSwapCell repeatedly.
void ShapeSwipe::SwitchSwipe() {
    if (!RoundPointer::Pressed(world())) return;
    Game* game = _Game != nullptr ? _Game : Game::instance;
    if (game == nullptr || game->PlayTutorialMode) return;
    platform::GameObject* object = game->FindObject();
    if (object == nullptr || !object->CompareTag("XB")) return;
    auto* background = object->GetComponent<XBackground>();
    if (background == nullptr || background->gridCell == nullptr || background->gridCell->_X_ == nullptr) return;
    AddSwapCell(background->gridCell->_X_);
}

// The first seed is marked and waits in SwapCells; a second one touching it completes the swap and
// empties both lists.
void ShapeSwipe::AddSwapCell(X* x) {
    if (x == nullptr || x->Cell == nullptr) return;
    if (SwapCells.empty()) {
        SwapCells.push_back(x);
        x->AddToSwap();
        audio::VibrateManager::Instance().Vibrate(audio::VibrationType::Swap, 1);
        AllowedSwaps.clear();
        for (GridCell* n : GetNeighbours(x->Cell)) {
            if (n->_X_ != nullptr) AllowedSwaps.push_back(n->_X_);
        }
        return;
    }
    X* first = SwapCells.front();
    // Ignores the held first seed and seeds that don't touch it; the first stays chosen.
    if (x == first || !CheckNeighbours(x->Cell->row, x->Cell->column, first->Cell)) return;
    x->AddToSwap();
    audio::VibrateManager::Instance().Vibrate(audio::VibrationType::Swap, 1);
    first->RemoveSwap();
    first->StopTweens();
    x->StopTweens();
    // Both cells are read before NewCell is called, so the moves and the new assignments use the
    // places from before the swap.
    GridCell* firstCell = first->Cell;
    GridCell* otherCell = x->Cell;
    platform::Tween::Move(first->gameObject(), CellViewPosition(otherCell), 2.0f).SetEase(platform::Ease::OutElastic);
    platform::Tween::Move(x->gameObject(), CellViewPosition(firstCell), 2.0f).SetEase(platform::Ease::OutElastic);
    first->NewCell(otherCell);
    x->NewCell(firstCell);
    x->RemoveSwap();
    SwapCells.clear();
    AllowedSwaps.clear();
}
