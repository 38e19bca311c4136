/*
 * Recolours seeds so that a wanted shape can be formed again, over the whole board or inside one
 * segment. A shuffle walks the shape's steps from loose seeds to collect candidate placements,
 * picks one, gives the other seeds random colours and then the placement one common colour.
 * Segments come from a flood fill over the level's marked cells, and a full one without a
 * placement gets its own shuffle. The shuffling flag spans the main routine of either kind; a
 * segment rebuild waits for it, because a segment shuffle knows its segment only by index. Nothing
 * here fills in _Xman.
 */
#include "board/ShuffleManager.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "board/BoardWatcher.h"
#include "board/GridCell.h"
#include "board/GridLevel.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "round/RoundManager.h"
#include "round/RoundManagerChecks.h"
#include "round/ShapeManager.h"
#include "round/ShapeSwipe.h"
#include "round/UISwipeCounter.h"

using platform::Routine;
using platform::Seconds;
using platform::Until;

namespace {

// A null cell counts as empty. Flag and seed pointer must both be set, so callers can use _X_
// directly after this test.
bool HoldsSeed(const GridCell* cell) { return cell && cell->inUse && cell->_X_; }

bool Contains(const std::vector<GridCell*>& list, const GridCell* cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

}  // namespace

// Counts the occupied cells afresh on each call. An empty list is never full, which covers a
// segment whose cells were all left out by AddSegmentCell.
bool ShuffleManager::GridShuffleSegments::CheckIsFull() {
    const int n = static_cast<int>(
        std::count_if(newCellsToAdd.begin(), newCellsToAdd.end(), [](const GridCell* cell) { return cell->inUse; }));
    const bool full = !newCellsToAdd.empty() && n == static_cast<int>(newCellsToAdd.size());
    // The stored count starts at -1, which no real count equals, so the first call always records
    // one.
    if (n != cellsInUse || full) deltaCellsInUse = n;
    cellsInUse = n;
    return full;
}

// Looks up only what is still null, so references set beforehand are kept. A lookup may find
// nothing, hence the null tests in the routines that use these pointers.
void ShuffleManager::FindCollaborators() {
    if (!_ShapeSwipe) _ShapeSwipe = world().FindObjectOfType<ShapeSwipe>(true);
    if (!_Rm) _Rm = RoundManager::instance;
    if (!_RMC) _RMC = world().FindObjectOfType<RoundManagerChecks>(true);
}

void ShuffleManager::EndLevel() {
    // Cleared by hand because a stopped routine never reaches its own line that does so, and
    // StartResetSegments would then wait for good.
    shuffling = false;
    numberOfShuffles = 0;
    StopAllRoutines();
}

// ---------------------------------------------------------------- segments

void ShuffleManager::FindGridSegments() {
    // Both lists are emptied before the _Xman test, so no cell of an earlier board stays
    // referenced even without a manager.
    gridSegments.clear();
    allSegmentCellsStatic.clear();
    if (!_Xman) return;
    for (GridCell* cell : _Xman->gridCell) {
        // Only values above 0 mark a segment cell; a negative value, or a board without a level,
        // gives segment number 0.
        const int value = _Xman->_GridLevel ? _Xman->_GridLevel->_LevelSegmentVal(cell->column, cell->row) : 0;
        cell->isSegmented = false;
        cell->segmentNumber = value > 0 ? value : 0;
        if (value > 0) allSegmentCellsStatic.push_back(cell);
    }
    if (!allSegmentCellsStatic.empty()) ResetSetSegments();
}

// Depth-first flood fill: step to an unvisited neighbour, keep the way back on a stack, and open
// the next group when the stack runs dry. With A, B and C in a row and D apart, the first three
// enter group 0, the walk backs up to A, and D opens group 1. Only a copy of the static list is
// used up, so the fill can be repeated.
void ShuffleManager::ResetSetSegments() {
    gridSegments.clear();
    std::vector<GridCell*> unvisited = allSegmentCellsStatic;
    if (unvisited.empty()) return;
    std::vector<GridCell*> stack;
    int group = 0;
    GridCell* current = unvisited.front();
    AddSegmentCell(current, group);
    auto visit = [&](GridCell* cell) { std::erase(unvisited, cell); };
    while (true) {
        GridCell* next = nullptr;
        for (int dir : {ShapeManager::left, ShapeManager::right, ShapeManager::up, ShapeManager::down}) {
            GridCell* neighbour = _Xman->GetCellViaDirection(nullptr, current, dir);
            // Accepting only unvisited cells keeps the walk inside the marked cells and makes it
            // end, since a cell leaves that list for good. The state test applies to neighbours,
            // not to the cell that opens a group.
            if (neighbour && Contains(unvisited, neighbour) && XManager::IsSeedDropAvailable(neighbour->gridState)) {
                next = neighbour;
                break;
            }
        }
        if (next) {
            stack.push_back(current);
            visit(current);
            AddSegmentCell(next, group);
            current = next;
            continue;
        }
        // A dead end. A cell reached again on the way back has already left the list, and erasing
        // it twice does nothing.
        visit(current);
        if (!stack.empty()) {
            current = stack.back();
            stack.pop_back();
            continue;
        }
        if (unvisited.empty()) break;
        group += 1;
        current = unvisited.front();
        AddSegmentCell(current, group);
        stack.push_back(current);
        visit(current);
    }
}

// Creates groups up to g, so that groupId always equals the index in gridSegments. The cell is
// flagged as segmented even when the early return below keeps it out of the list.
void ShuffleManager::AddSegmentCell(GridCell* cell, int g) {
    cell->isSegmented = true;
    while (static_cast<int>(gridSegments.size()) <= g) {
        GridShuffleSegments segment;
        segment.groupId = static_cast<int>(gridSegments.size());
        gridSegments.push_back(segment);
    }
    GridShuffleSegments& segment = gridSegments[static_cast<std::size_t>(g)];
    // A value-2 cell that will be hidden opens its segment: it is never shuffled again.
    if (cell->segmentNumber == 2 && cell->backgroundScript &&
        cell->backgroundScript->cellHideMode == XBackground::CellHideMode::hide) {
        // The cell is not added either, so CheckIsFull neither counts it nor waits for it to fill.
        segment.capsuled = false;
        return;
    }
    if (!Contains(segment.newCellsToAdd, cell)) segment.AddNewCell(cell);
}

Routine ShuffleManager::StartResetSegments() {
    co_await Until{[this] { return !shuffling; }};
    // Cells that can no longer take a seed leave the static list until FindGridSegments rebuilds
    // it. They must go before the fill, which does not test the state of a cell that opens a
    // group.
    std::erase_if(allSegmentCellsStatic,
                  [](const GridCell* cell) { return !XManager::IsSeedDropAvailable(cell->gridState); });
    if (allSegmentCellsStatic.empty()) {
        gridSegments.clear();
        co_return;
    }
    ResetSetSegments();
}

// A segment with free cells is passed over, as are segments where at least one shape can still be
// placed.
void ShuffleManager::CheckSegmentedCells() {
    if (!_Xman || !_Xman->_ShapeManager) return;
    ShapeManager* shapes = _Xman->_ShapeManager;
    for (std::size_t i = 0; i < gridSegments.size(); ++i) {
        GridShuffleSegments& segment = gridSegments[i];
        if (!segment.CheckIsFull()) continue;
        std::vector<int> order;
        const int lowest = shapes->GetLowestValue();
        // The order decides only how soon the search ends, because a single placement of any shape
        // is enough.
        order.push_back(lowest);
        for (int shape : shapes->availableShapes) {
            if (shape != lowest) order.push_back(shape);
        }
        bool found = false;
        for (int shape : order) {
            // The lowest value goes into the list unchecked, so an index such as -1 is skipped
            // here before it reaches Shapes.
            if (shape < 0 || shape >= static_cast<int>(shapes->Shapes.size())) continue;
            std::vector<std::vector<GridCell*>> placements;
            _Xman->FindAvailableShapes(placements, true, segment.newCellsToAdd, shapes->GetShapeByType(shape));
            if (!placements.empty()) {
                found = true;
                break;
            }
        }
        if (!found && segment.capsuled) StartRoutine(ShuffleSegmentActivate(static_cast<int>(i)));
    }
}

// ---------------------------------------------------------------- candidate placements

void ShuffleManager::FindGridToReShuffle(const std::vector<GridCell*>& cellsToLookThrough,
                                         std::vector<std::vector<GridCell*>>& availableGridSpaces,
                                         const Shape& shapeToFind) const {
    // Adds at most one placement per start cell: the first step list that gets far enough wins and
    // the rest are not tried. The result list should be empty on entry, because withGlass counts
    // only this call's finds and older glass placements would pass for clear ones.
    if (!_Xman || shapeToFind.combinationLength.empty()) return;
    const int length = shapeToFind.combinationLength.front();
    const int fewest = shapeToFind.lowestShapeNumSwipes;
    int withGlass = 0;
    for (GridCell* start : cellsToLookThrough) {
        if (!XManager::IsNonTrappedSeedCell(start->gridState) || !HoldsSeed(start)) continue;
        for (const std::vector<int>& steps : shapeToFind.swipeCombination) {
            std::vector<GridCell*> path{start};
            bool glass = false, recorded = false;
            // Steps are capped by the shape's first combination length and by the list itself. If
            // the cap is below the fewest steps needed, this list yields nothing.
            const int limit = std::min<int>(length, static_cast<int>(steps.size()));
            for (int s = 0; s < limit; ++s) {
                GridCell* next = _Xman->FindCellReShuffleViaDir(path.back(), steps[static_cast<std::size_t>(s)],
                                                                static_cast<int>(availableGridSpaces.size()), true);
                // A placement is recoloured and its empty cells get seeds: only cells a seed
                // can sit in may belong to it (never a block, a slide or a hidden cell).
                if (!next || !XManager::IsSeedDropAvailable(next->gridState)) break;
                path.push_back(next);
                glass = glass || XManager::IsIceBlock(next->gridState);
                // The path holds the start plus one cell per step, so with fewest at 3 it is
                // recorded at 4 cells, even if more steps follow.
                if (static_cast<int>(path.size()) - 1 >= fewest) {
                    if (glass) {
                        availableGridSpaces.push_back(path);
                        withGlass += 1;
                    } else {
                        // Clear placements form the front of the list and glass ones the back.
                        // With 5 found, 2 of them with glass, clear is 3 and the new path goes in
                        // at index 3 at most, never behind a glass one. The random index keeps
                        // callers that take from the front from getting plain scan order.
                        const int clear = static_cast<int>(availableGridSpaces.size()) - withGlass;
                        const int at = clear > 0 ? platform::Random::Range(0, clear) : 0;
                        availableGridSpaces.insert(availableGridSpaces.begin() + at, path);
                    }
                    recorded = true;
                    break;
                }
            }
            if (recorded) break;
        }
    }
}

// Nothing is drawn at random here: every loose seed outside the placement is returned, in the
// order of gridCells. Trapped seeds are left out and so keep their colour. The chance comes later,
// when Recolour asks for a random colour for each.
std::vector<GridCell*> ShuffleManager::PickRandomSeeds(const std::vector<GridCell*>& gridCells,
                                                       const std::vector<GridCell*>& pickedShape) const {
    std::vector<GridCell*> picked;
    for (GridCell* cell : gridCells) {
        if (HoldsSeed(cell) && XManager::IsNonTrappedSeedCell(cell->gridState) && !Contains(pickedShape, cell)) {
            picked.push_back(cell);
        }
    }
    return picked;
}

// The first ice cell along the path sets the colour for the whole placement. -1 means there is
// none, which leaves Recolour free to draw one.
int ShuffleManager::GetColourIfIceBlock(const std::vector<GridCell*>& pickedShape) const {
    for (const GridCell* cell : pickedShape) {
        if (XManager::IsIceBlock(cell->gridState)) return cell->colourX;
    }
    return -1;
}

bool ShuffleManager::ShapeContainsIce(const std::vector<GridCell*>& list) const {
    return std::any_of(list.begin(), list.end(),
                       [](const GridCell* cell) { return XManager::IsIceBlock(cell->gridState); });
}

// ---------------------------------------------------------------- shuffles

Routine ShuffleManager::ChangeColourOfX(X* x_, int col) {
    if (!x_) co_return;
    // Drawn per call, so seeds started with -1 each get a colour of their own.
    if (col == -1) col = _Xman ? _Xman->RandomColour() : platform::Random::Range(0, 4);
    x_->ShuffleMode(true);
    // The shrink in ShuffleMode takes 0.5 s, so after 0.6 s the colour changes while the seed is
    // at scale 0 and the switch is not seen.
    co_await Seconds{0.6f};
    x_->SetCritterLayer(col);
    // Must be set before ShuffleMode(false), which recolours an attached flower star from it.
    x_->colourX = col;
    // The cell keeps its own copy of the colour. Cell is read after the wait because the seed may
    // have left its cell meanwhile.
    if (x_->Cell) x_->Cell->colourX = col;
    x_->ShuffleMode(false);
}

// The lists are taken by value because the routine sleeps between seeds and must own them. Seeds
// start 0.05 s apart, so 30 others and a placement of 4 take about 1.7 s; the last ones are still
// changing when this routine ends.
Routine ShuffleManager::Recolour(std::vector<GridCell*> pick, std::vector<GridCell*> others, int colour) {
    audio::SoundController::Instance().PlayNewSound(audio::Effect::Shuffle);
    for (GridCell* cell : others) {
        // Tested at each seed's turn, since the cell may have emptied after the list was built.
        if (HoldsSeed(cell)) StartRoutine(ChangeColourOfX(cell->_X_, -1));
        co_await Seconds{0.05f};
    }
    // Drawn once for the whole placement; passing -1 on would give each seed a different colour
    // and break the shape.
    if (!pick.empty() && colour == -1) colour = _Xman->RandomColour();
    bool added = false;
    for (GridCell* cell : pick) {
        if (!HoldsSeed(cell)) {
            platform::Log::Info(std::to_string(cell->cellNum) + "FOUND NULL X");
            if (X* seed = _Xman->FindNextAvailableX()) {
                // At scale 0 the pooled seed does not show its old critter; ChangeColourOfX sets
                // the new one and then grows it.
                if (seed->seedTransform) seed->seedTransform->localScale = {0, 0, 0};
                seed->Show(true);
                if (seed->_animator) seed->_animator->SetTrigger("Intro");
                // Set before NewCell, which hands this colour to the cell.
                seed->colourX = colour;
                seed->transform().SetPosition(cell->background ? cell->background->position() : cell->cellPosition);
                seed->NewCell(cell);
                added = true;
            }
        }
        // Tested again so that a seed placed just above is recoloured with the others. If the pool
        // had none to give, the cell is passed over.
        if (HoldsSeed(cell)) StartRoutine(ChangeColourOfX(cell->_X_, colour));
        co_await Seconds{0.05f};
    }
    // A cell that got a new seed may have been a column's next-drop cell.
    if (added) _Xman->FindAllFirstCells();
}

Routine ShuffleManager::AfterShuffle() {
    // On the last move the check below may end the round: the round is not settled before it.
    platform::ActivityToken busy;
    // Taken before the wait, so it covers the half second as well as the check, and let go before
    // the hint's own delay.
    if (_RMC && _RMC->MovesMayRunOut()) busy = world().activity().Hold("loss check after a shuffle");
    co_await Seconds{0.5f};
    if (_RMC) _RMC->CheckShapeCount();
    busy.Release();
    co_await Seconds{1.0f};
    // A hint found before the shuffle may no longer fit the new colours.
    if (_Xman && _Xman->hintActive) _Xman->GetShapeToHint();
}

Routine ShuffleManager::SimpleShuffle() {
    FindCollaborators();
    // The flag and the hold are set before the first wait, so both cover the whole shuffle,
    // including the two seconds before any seed changes.
    shuffling = true;
    platform::ActivityToken busy = world().activity().Hold("shuffle");
    numberOfShuffles += 1;
    if (_ShapeSwipe) _ShapeSwipe->ResetShapeSwipping(false);
    audio::SoundController::Instance().SetMusicLowPass();
    co_await Seconds{2.0f};
    if (BoardWatcher* girl = world().FindObjectOfType<BoardWatcher>(true)) girl->Shuffle();
    if (_RMC && _RMC->_SwipeCounter) _RMC->_SwipeCounter->UpdateValue(-1, true, 0.11f, _Xman && _Xman->roundRewarding);
    std::vector<std::vector<GridCell*>> candidates;
    // Searched only after the wait, so the candidates match the board as it stands when
    // recolouring begins.
    if (const Shape* target = _Xman ? _Xman->TargetShape() : nullptr) {
        FindGridToReShuffle(_Xman->gridCell, candidates, *target);
    }
    std::vector<GridCell*> pick, others;
    if (candidates.empty()) {
        // Both lists stay empty, so Recolour plays its sound and changes no seed, while the rest
        // of the routine runs as usual.
        platform::Log::Error("CANT FIND CELLS");
    } else {
        auto clear = std::find_if(candidates.begin(), candidates.end(),
                                  [this](const std::vector<GridCell*>& c) { return !ShapeContainsIce(c); });
        // A placement without ice is preferred because its colour can be chosen freely. If all
        // contain ice, the last is used and takes the ice's colour.
        pick = clear != candidates.end() ? *clear : candidates.back();
        others = PickRandomSeeds(_Xman->gridCell, pick);
    }
    co_await Recolour(pick, others, GetColourIfIceBlock(pick));
    StartRoutine(AfterShuffle());
    // Cleared before the segment check: a segment shuffle started there raises the flag for
    // itself, and clearing it afterwards could undo that.
    shuffling = false;
    busy.Release();
    CheckSegmentedCells();
}

Routine ShuffleManager::ShuffleSegmentActivate(int segmentIndex) {
    FindCollaborators();
    if (segmentIndex < 0 || segmentIndex >= static_cast<int>(gridSegments.size()) || !_Xman) co_return;
    shuffling = true;
    platform::ActivityToken busy = world().activity().Hold("shuffle");
    numberOfShuffles += 1;
    if (_ShapeSwipe) _ShapeSwipe->ResetShapeSwipping(false);
    audio::SoundController::Instance().SetMusicLowPass();
    co_await Seconds{0.1f};
    std::vector<GridCell*> occupied;
    // The index is tested again because the segments may have been rebuilt during the wait.
    if (segmentIndex < static_cast<int>(gridSegments.size())) {
        for (GridCell* cell : gridSegments[static_cast<std::size_t>(segmentIndex)].newCellsToAdd) {
            if (HoldsSeed(cell)) occupied.push_back(cell);
        }
    }
    std::vector<int> order;
    ShapeManager* shapes = _Xman->_ShapeManager;
    if (shapes) {
        // The round's next shape is tried first, and the available shapes follow without repeating
        // it.
        if (!shapes->nextShape.empty()) order.push_back(shapes->ShapeNum());
        for (int shape : shapes->availableShapes) {
            if (std::find(order.begin(), order.end(), shape) == order.end()) order.push_back(shape);
        }
    }
    std::vector<GridCell*> pick, others;
    for (int shape : order) {
        // Without a ShapeManager the order is empty, so this line never dereferences a null
        // pointer.
        if (shape < 0 || shape >= static_cast<int>(shapes->Shapes.size())) continue;
        std::vector<std::vector<GridCell*>> candidates;
        FindGridToReShuffle(occupied, candidates, shapes->GetShapeByType(shape));
        if (!candidates.empty()) {
            // Clear placements come first in the list, so the front one has ice only when no clear
            // one was found.
            pick = candidates.front();
            break;
        }
    }
    if (pick.empty()) {
        platform::Log::Error("CANT FIND CELLS");
    } else {
        // The surrounding colours change only within this segment.
        others = PickRandomSeeds(occupied, pick);
    }
    co_await Recolour(pick, others, GetColourIfIceBlock(pick));
    StartRoutine(AfterShuffle());
    shuffling = false;
}
