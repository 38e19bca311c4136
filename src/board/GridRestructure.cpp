/*
 * Closes up columns after a capture and runs the slides that follow. ShapeFound sorts the captured
 * cells into bubbles, glass and plain seeds, then works column by column: weaken glass, pop
 * bubbles, remove seeds, and drop what stays into the lowest free cells between the column's
 * stops. It then starts CheckSlides, which moves one seed at a time and begins a new pass for each
 * close-up that a slide causes. The passes share checkingSlides, which stays true from the first
 * pass until one finds nothing to move; that last pass hides dead cells and schedules the segment
 * check.
 */
#include "board/GridRestructure.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "board/BoardTunables.h"
#include "board/BoardWatcher.h"
#include "board/GridCell.h"
#include "board/GridLevel.h"
#include "board/ShuffleManager.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "board/XParticles.h"
#include "board/XSnapPosition.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "round/RoundManagerChecks.h"
#include "round/Score.h"
#include "round/UISwipeCounter.h"

using platform::EndOfFrame;
using platform::NextFrame;
using platform::Routine;
using platform::Seconds;
using platform::Until;

namespace {

// Accepts null, so a FindCell result can be passed in without a check of its own.
bool HoldsSeed(const GridCell* cell) { return cell && cell->inUse && cell->_X_; }

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes the first match only and does nothing when the item is absent. Two passes that each
// added the same column therefore each take back their own entry.
template <class T>
void EraseOne(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// The rows strictly between the stops around `row`: lower is the highest stop at or below it
// (or -1), upper the lowest stop at or above it (or R).
std::pair<int, int> StretchAround(const std::vector<int>& stops, int row, int rows) {
    // With stops at rows 2 and 6 and 9 rows in all, row 4 gives {2, 6}, so rows 3 to 5 are the
    // stretch. A row that is itself a stop gives {6, 6}: nothing lies strictly between, and
    // callers then find no destinations.
    int lower = -1, upper = rows;
    for (int stop : stops) {
        if (stop <= row) lower = std::max(lower, stop);
        if (stop >= row) upper = std::min(upper, stop);
    }
    return {lower, upper};
}

}  // namespace

// The header only forward-declares Ease, so its values cannot be named there; these defaults hold
// until Awake replaces them with the tunables.
GridRestructure::GridRestructure()
    : xDropTweenType(platform::Ease::OutQuad), xSlideTweenType(platform::Ease::InOutSine) {}

void GridRestructure::Awake() {
    const BoardTunables& tunables = BoardTunables::Get();
    xDropTweenType = tunables.xDropTweenType;
    xSlideTweenType = tunables.xSlideTweenType;
    tweenDuration = tunables.tweenDuration;
    slideTweenDuration = tunables.slideTweenDuration;
    spiritSeedCol = {platform::Color{0.93f, 0.33f, 0.36f, 1}, platform::Color{0.33f, 0.55f, 0.95f, 1},
                     platform::Color{0.66f, 0.42f, 0.9f, 1}, platform::Color{0.25f, 0.85f, 0.8f, 1}};
}

// The two managers are replaced on each call, while the looked-up objects are searched for only if
// still unset, so a reference assigned beforehand is kept.
void GridRestructure::MStart(XManager* xman, ShuffleManager* SM) {
    _Xman = xman;
    _ShuffleMan = SM;
    if (!_RMC) _RMC = world().FindObjectOfType<RoundManagerChecks>(true);
    if (!_Score) _Score = world().FindObjectOfType<Score>(true);
    if (!_TamoInGame) _TamoInGame = world().FindObjectOfType<BoardWatcher>(true);
    if (!bubbleTempParent && xman) bubbleTempParent = xman->bubbleTempParent;
}

// A stopped pass never reaches the lines that clear the flags. Left set, checkingSlides would make
// the next CheckSlides(false) wait forever. The pass count needs no reset here, since PassCount
// lowers it when a routine is destroyed.
void GridRestructure::EndLevel() {
    StopAllRoutines();
    checkingSlides = false;
    checkingSlidesInProgress = false;
    slidingXs.clear();
}

// ---------------------------------------------------------------- columns and stretches

void GridRestructure::GetAllCellsInColumns(std::vector<GridCell*>& allCellsInColum, int col) const {
    // Keeps the order of the manager's list. The falls pair seeds and cells by position, so they
    // rely on that list giving lower rows first within a column.
    for (GridCell* cell : _Xman->gridCell) {
        if (cell->column == col) allCellsInColum.push_back(cell);
    }
}

void GridRestructure::DefineAndOrderCells(const std::vector<GridCell*>& allCellsInColum, int col,
                                          std::vector<GridCell*>& unswipedCells, std::vector<X*>& unswipedXs,
                                          std::vector<GridCell*>& swipedCells,
                                          std::vector<int>& nonDropLocations) const {
    (void)col;
    for (GridCell* cell : allCellsInColum) {
        // Tested before the seed check, because an empty blocking cell still stops a fall.
        if (XManager::CannotPassThroughCell(cell->gridState)) nonDropLocations.push_back(cell->row);
        if (!HoldsSeed(cell)) continue;
        if (cell->beenSwiped) {
            swipedCells.push_back(cell);
            // A captured seed with a bubble loses the bubble but stays on the board, so it is
            // listed both as captured and as staying. Other captured seeds are left out of the
            // falls.
            if (!cell->_X_->hasBubble && !cell->_X_->isGoingToHaveBubble) continue;
        }
        // These two lists grow together: index i is the same seed in both, and SetNewDestinations
        // relies on it.
        unswipedCells.push_back(cell);
        unswipedXs.push_back(cell->_X_);
    }
}

std::vector<GridCell*> GridRestructure::FindCellThatsNotIce(int col, const std::vector<GridCell*>& actualCellCombo,
                                                            const std::vector<int>& colSegments) const {
    std::vector<GridCell*> traced;
    for (GridCell* cell : actualCellCombo) {
        if (cell->column == col && !Contains(traced, cell)) traced.push_back(cell);
    }
    std::stable_sort(traced.begin(), traced.end(),
                     [](const GridCell* a, const GridCell* b) { return a->row < b->row; });
    // One cell per stretch: glass (after its step) and every other stop split the traced cells.
    std::vector<GridCell*> kept;
    // With a stop at row 3 and traced rows 1, 2 and 5 in a board of 8 rows, rows 1 and 2 both give
    // {-1, 3} and row 5 gives {3, 8}. Rows 1 and 5 are kept, so each stretch is closed up once.
    std::vector<std::pair<int, int>> stretches;
    for (GridCell* cell : traced) {
        if (XManager::IsIceBlock(cell->gridState) || XManager::CannotPassThroughCell(cell->gridState)) continue;
        const auto stretch = StretchAround(colSegments, cell->row, _Xman->numberOfRows);
        if (Contains(stretches, stretch)) continue;
        stretches.push_back(stretch);
        kept.push_back(cell);
    }
    return kept;
}

void GridRestructure::SetNewDestinations(std::vector<GridCell*>& newDestinations,
                                         const std::vector<GridCell*>& allCellsInColum, std::vector<X*>& unswipedXs,
                                         int col, const std::vector<int>& nonDropLocations,
                                         const std::vector<GridCell*>& unswipedCells, GridCell* swipedCell) const {
    (void)col;
    // The stretch is the one around swipedCell. Cells and seeds beyond its stops are left out, so
    // nothing falls through a block.
    const auto [lower, upper] = StretchAround(nonDropLocations, swipedCell->row, _Xman->numberOfRows);
    newDestinations.clear();
    for (GridCell* cell : allCellsInColum) {
        if (XManager::IsNonTrappedSeedCell(cell->gridState) && cell->row > lower && cell->row < upper) {
            newDestinations.push_back(cell);
        }
    }
    // The seed list is narrowed to this stretch and no longer matches unswipedCells by index. A
    // caller with several stretches must pass a fresh copy for each.
    std::vector<X*> kept;
    for (std::size_t i = 0; i < unswipedCells.size() && i < unswipedXs.size(); ++i) {
        if (unswipedCells[i]->row > lower && unswipedCells[i]->row < upper) kept.push_back(unswipedXs[i]);
    }
    unswipedXs = std::move(kept);
}

void GridRestructure::ReOrderSeeds(const std::vector<X*>& unswipedXs, const std::vector<GridCell*>& newDestinations,
                                   float removeTime, int col) {
    (void)col;
    // The lowest seed goes to the lowest cell, the next to the one above: seeds at rows 5 and 7 in
    // a stretch of rows 4 to 7 land on 4 and 5. Cells left over at the top get no seed here.
    for (std::size_t i = 0; i < unswipedXs.size() && i < newDestinations.size(); ++i) {
        X* seed = unswipedXs[i];
        GridCell* destination = newDestinations[i];
        // The old cell is released before the new one is taken, and seeds are handled from the
        // bottom up. In the other order, a seed could take a cell that its former holder then
        // resets, and the board would lose track of it.
        if (seed->Cell) seed->Cell->TempReset();
        seed->NewCell(destination);
        seed->StopTweens();
        if (seed->SnapScript) {
            seed->SnapScript->MoveToNewTarget(destination->background, xDropTweenType, tweenDuration, removeTime);
        }
    }
}

// Used after a slide, when nothing new is captured: the captured list is filled but ignored. If
// the cell's own row is a stop, the stretch is empty and nothing moves.
void GridRestructure::CloseUpStretch(int col, GridCell* cell, float removeTime) {
    std::vector<GridCell*> column, staying, captured, destinations;
    std::vector<X*> seeds;
    std::vector<int> stops;
    GetAllCellsInColumns(column, col);
    DefineAndOrderCells(column, col, staying, seeds, captured, stops);
    SetNewDestinations(destinations, column, seeds, col, stops, staying, cell);
    ReOrderSeeds(seeds, destinations, removeTime, col);
}

// ---------------------------------------------------------------- slides

namespace {
// Counts a pass for as long as its routine lives, however it ends (stopped routines too).
struct PassCount {
    explicit PassCount(int& count) : count_(count) { ++count_; }
    ~PassCount() { --count_; }
    // A copy would lower the count a second time when destroyed.
    PassCount(const PassCount&) = delete;
    PassCount& operator=(const PassCount&) = delete;
    int& count_;
};
}  // namespace

// One pass moves at most one seed. A pass that slid something leaves checkingSlides set and hands
// over to the passes started by its close-ups; a pass that slid nothing settles the board and
// clears the flag.
Routine GridRestructure::CheckSlides(bool byPass) {
    PassCount counted(runningPasses_);
    const platform::ActivityToken busy = world().activity().Hold("slide pass");
    checkingSlidesInProgress = true;
    // Follow-up passes skip this wait. They start while the flag is still set by the pass before
    // them, which leaves the clearing to them, so waiting here would never end.
    if (!byPass) co_await Until{[this] { return !checkingSlides; }};
    checkingSlides = true;
    checkingSlidesInProgress = true;
    bool slid = false;
    // A copy, because the loop suspends and the manager's list could change in the meantime.
    const std::vector<GridCell*> slideCells = _Xman ? _Xman->slides : std::vector<GridCell*>{};
    for (GridCell* slide : slideCells) {
        GridCell* above = _Xman->FindCell(slide->row + 1, slide->column);
        // A seed listed in slidingXs is already being moved by an overlapping pass and must not be
        // taken twice.
        if (!HoldsSeed(above) || Contains(slidingXs, above->_X_) || !XManager::IsNonTrappedSeedCell(above->gridState)) {
            continue;
        }
        X* seed = above->_X_;
        co_await Until{[seed] { return !seed->SnapScript || !seed->SnapScript->isSetToLauncher; }};
        const int side = slide->gridState == XManager::Slide_Left ? -1 : 1;
        GridCell* target = _Xman->FindCell(slide->row, slide->column + side);
        if (!target || !XManager::IsNonTrappedSeedCell(target->gridState) || target->inUse) continue;

        // The column and the seed are marked before the pause so that overlapping passes can see
        // the move coming. Both marks are taken back below whether or not the seed moves.
        _Xman->ColsActiveInSliding.push_back(target->column);
        audio::SoundController::Instance().PlayNewSound(audio::Effect::Slide);
        slidingXs.push_back(seed);
        co_await Seconds{0.25f};
        bool moved = false;
        // The seed may have left the cell above the slide, and the cell beside it may have
        // filled from its own column meanwhile: then nothing slides.
        if (HoldsSeed(above) && !target->inUse) {
            X* sliding = above->_X_;
            above->TempReset();
            sliding->NewCell(target);
            if (platform::GameObject* parent = sliding->gameObject()) parent->SetAsLastSibling();
            if (slide->backgroundScript) slide->backgroundScript->ActivateSlide();
            sliding->StopTweens();
            if (sliding->SnapScript) {
                sliding->SnapScript->MoveToNewTarget(target->background, xSlideTweenType, slideTweenDuration, 0);
                // Waits for 70% of the slide, about 0.25 s with the header's 0.35 s duration, so
                // the column above starts to close before the seed has fully arrived.
                if (sliding->SnapScript->tweening) co_await Seconds{slideTweenDuration * 0.7f};
            }
            // Closes the column the seed came from, starting at the cell just above the slide.
            // That cell exists, so at least one follow-up pass is started to carry on the chain.
            ManualReorderBelowOrAboveRotation(slide, false);
            moved = true;
            slidesDone += 1;
        }
        EraseOne(slidingXs, seed);
        EraseOne(_Xman->ColsActiveInSliding, target->column);
        if (moved) {
            // Looks one row below the target, so the seed that has just arrived can fall on if
            // there is room. With the target on the lowest row there is no such cell and nothing
            // is done.
            ManualReorderBelowOrAboveRotation(target, true);
            _Xman->FindAllFirstCells();
            slid = true;
        }
        // The board may have changed during the waits, so the rest of the list is not trusted; a
        // later pass scans the slides afresh.
        break;
    }
    // checkingSlides deliberately stays true here: ShapeFound waits on it until the whole chain
    // has ended.
    if (slid) {
        checkingSlidesInProgress = false;
        co_await NextFrame{};
        co_return;
    }
    checkingSlidesInProgress = false;
    StopRoutine(segmentCheck_);
    // The wait gives an overlapping pass time to raise checkingSlidesInProgress again; if one has,
    // the cells are not hidden while seeds are still moving.
    co_await EndOfFrame{};
    co_await EndOfFrame{};
    if (!checkingSlidesInProgress && _Xman) _Xman->CheckToHideNoInteractions();
    // Another pass may have scheduled a check during the wait. Stopping it again keeps a single
    // check pending, timed from the latest pass.
    StopRoutine(segmentCheck_);
    segmentCheck_ = StartRoutine(CheckSegmentShuffle());
    checkingSlides = false;
    checkingSlidesInProgress = false;
    co_await NextFrame{};
}

// Closes the stretch around the cell directly below or above the given one, then looks for slides
// again, since the falls may have put a seed on top of a slide cell.
void GridRestructure::ManualReorderBelowOrAboveRotation(GridCell* rotationCell, bool below) {
    if (!rotationCell || !_Xman) return;
    GridCell* cell = _Xman->FindCell(rotationCell->row + (below ? -1 : 1), rotationCell->column);
    if (!cell) return;
    CloseUpStretch(cell->column, cell, 0);
    StartRoutine(CheckSlides(true));
}

// The half second lets a new pass cancel the check through segmentCheck_ before it shuffles. The
// activity is held throughout, so the board counts as busy while the check is pending.
Routine GridRestructure::CheckSegmentShuffle() {
    const platform::ActivityToken busy = world().activity().Hold("segment check");
    co_await Seconds{0.5f};
    if (_Xman && !_Xman->roundRewarding && _ShuffleMan) _ShuffleMan->CheckSegmentedCells();
}

// ---------------------------------------------------------------- capture

void GridRestructure::GlassStep(const std::vector<GridCell*>& glassCells, int col, float& removeTime) {
    // Runs before the column's stops are gathered, so that the stops reflect the weakened glass. A
    // cell on its last layer becomes Normal; a stronger one goes down by one state and keeps its
    // seed.
    for (GridCell* cell : glassCells) {
        if (cell->column != col || !HoldsSeed(cell)) continue;
        X* seed = cell->_X_;
        const int state = cell->gridState;
        seed->ResetAnim();
        if (seed->_xParticles) seed->_xParticles->ActivateIcePS();
        if (cell->backgroundScript)
            cell->backgroundScript->StartRoutine(cell->backgroundScript->PopIce(state, removeTime));
        if (state == XManager::Glass_01) {
            if (_RMC) _RMC->RemoveGlass(seed->colourX);
            if (cell->backgroundScript) {
                cell->backgroundScript->SetGridState(XManager::Normal);
            } else {
                cell->gridState = XManager::Normal;
            }
            seed->IceBlockActivate(false);
        } else {
            const int weaker = state - 1;
            if (cell->backgroundScript) {
                cell->backgroundScript->SetGridState(weaker);
            } else {
                cell->gridState = weaker;
            }
            seed->IceBlockPop();
        }
        removeTime += 0.22f;
    }
}

void GridRestructure::BubbleStep(const std::vector<GridCell*>& bubbleCells, int col, bool fromReward,
                                 float& removeTime) {
    for (GridCell* cell : bubbleCells) {
        if (cell->column != col || !HoldsSeed(cell)) continue;
        X* seed = cell->_X_;
        // The swipe bonus is delayed by the sum of the times given to PopBubble: removeTime + r +
        // (r + 0.8) + 0.11. With r = 0.1 and removeTime = 0.18 that is 1.29 s. Bubbles popped by a
        // reward add no swipes.
        const float r = platform::Random::Range(0.0f, 0.3f);
        if (XBackground* view = cell->backgroundScript) {
            view->StartRoutine(view->PopBubble(removeTime, seed, bubbleTempParent, r, r + 0.8f, 0.11f));
        } else {
            seed->hasBubble = false;
            seed->isGoingToHaveBubble = false;
            cell->gridState = XManager::Normal;
        }
        if (_RMC) _RMC->RemoveBubble();
        seed->ResetAnim();
        if (!fromReward && _RMC && _RMC->_SwipeCounter) {
            _RMC->_SwipeCounter->UpdateValue(bubbleIncrease, false, 2 * r + removeTime + 0.91f, _Xman->roundRewarding);
        }
        removeTime += 0.18f;
    }
}

void GridRestructure::RemovalStep(const std::vector<GridCell*>& swipedCells, const std::vector<GridCell*>& bubbleCells,
                                  bool fromSwiping, float& removeTime) {
    for (GridCell* cell : swipedCells) {
        if (!cell->_X_) {
            platform::Log::Error("NULLL");
            continue;
        }
        // Skips seeds still held by glass, and seeds that only lost their bubble; both remain on
        // the board.
        if (!XManager::IsNonTrappedSeedCell(cell->gridState) || Contains(bubbleCells, cell)) continue;
        // The seed and its colour are read before TempReset releases the cell, as the removal
        // routine still needs them.
        X* seed = cell->_X_;
        const int colour = seed->colourX;
        if (XBackground* view = cell->backgroundScript) view->Invoke("ResetFromSwipe", removeTime);
        if (_Score) _Score->StartRoutine(_Score->ShowScore(cell->cellPosition, removeTime, fromSwiping, colour));
        cell->TempReset();
        // Keeps an unexpected colour inside the four-entry spirit arrays.
        const std::size_t c = static_cast<std::size_t>(std::clamp(colour, 0, 3));
        seed->StartRoutine(seed->RemoveTheX(true, removeTime, true, false, seedStatueColliders[c], spiritSeedCol[c],
                                            spiritSeedMat[c]));
        removeTime += 0.09f;
    }
}

// The combination is taken by value because the routine outlives the call that started it. Cells
// without a seed are ignored, and a cell traced twice is handled once.
Routine GridRestructure::ShapeFound(std::vector<GridCell*> CellCombination, bool fromSwiping, bool fromReward) {
    std::vector<GridCell*> bubbleCells, glassCells, swipedCells, traced;
    for (GridCell* cell : CellCombination) {
        if (!HoldsSeed(cell)) continue;
        traced.push_back(cell);
        if (Contains(bubbleCells, cell) || Contains(glassCells, cell) || Contains(swipedCells, cell)) continue;
        // The bubble is tested first, so a bubbled seed on a glass cell loses only its bubble in
        // this capture.
        if (cell->_X_->hasBubble || cell->_X_->isGoingToHaveBubble) {
            bubbleCells.push_back(cell);
            cell->beenSwiped = true;
        } else if (XManager::IsIceBlock(cell->gridState)) {
            glassCells.push_back(cell);
            if (cell->gridState == XManager::Glass_01) {
                cell->beenSwiped = true;
            } else {
                // Stronger glass is listed here as well, so it gets marked as swiped with the
                // plain seeds below.
                swipedCells.push_back(cell);
            }
        } else {
            swipedCells.push_back(cell);
        }
    }
    auto byRow = [](const GridCell* a, const GridCell* b) { return a->row < b->row; };
    std::stable_sort(bubbleCells.begin(), bubbleCells.end(), byRow);
    std::stable_sort(glassCells.begin(), glassCells.end(), byRow);
    for (GridCell* cell : swipedCells) cell->beenSwiped = true;
    std::vector<int> columns;
    for (const auto* list : {&swipedCells, &bubbleCells, &glassCells}) {
        for (const GridCell* cell : *list) {
            if (!Contains(columns, cell->column)) columns.push_back(cell->column);
        }
    }

    float removeTime = 0.01f;
    for (int col : columns) {
        GlassStep(glassCells, col, removeTime);
        // Glass delays do not hold up the removals. Three plain seeds then go at 0, 0.09 and 0.18
        // s, and the falls of the column start after 0.27 s.
        removeTime = 0;
        std::vector<GridCell*> column, staying, captured;
        std::vector<X*> seeds;
        std::vector<int> stops;
        GetAllCellsInColumns(column, col);
        // Must come before BubbleStep, which can clear the bubble flags at once; a popped seed
        // would then be taken for a removed one and get no place in the fall.
        DefineAndOrderCells(column, col, staying, seeds, captured, stops);
        const std::vector<GridCell*> stretches = FindCellThatsNotIce(col, traced, stops);
        BubbleStep(bubbleCells, col, fromReward, removeTime);
        RemovalStep(captured, bubbleCells, fromSwiping, removeTime);
        for (GridCell* kept : stretches) {
            std::vector<GridCell*> destinations;
            std::vector<X*> stretchSeeds = seeds;
            SetNewDestinations(destinations, column, stretchSeeds, col, stops, staying, kept);
            ReOrderSeeds(stretchSeeds, destinations, removeTime, col);
        }
    }
    co_await CheckSlides(false);
    if (_TamoInGame) _TamoInGame->PoppedBubble(static_cast<int>(bubbleCells.size()));
    // The awaited pass returns as soon as it has slid one seed, while its follow-ups are still
    // running. This waits for the chain to end before first cells and player locations are worked
    // out.
    co_await Until{[this] { return !checkingSlides; }};
    if (!bubbleCells.empty() || !glassCells.empty()) {
        _Xman->FindAllFirstCells();
        _Xman->CheckAnyPlayerLocations();
    }
    co_await NextFrame{};
}
