// The board manager's set-up routine: the level is read, the cell views and records are made
// one per frame, the seed pool is filled, the girl enters, the starting seeds are placed and
// the hand queue is dealt.
#include <algorithm>

#include "board/GridCell.h"
#include "board/GridLayoutGroup.h"
#include "board/GridLevel.h"
#include "board/HintPace.h"
#include "board/LevelStat.h"
#include "board/ShuffleManager.h"
#include "board/StaticGameTools.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "input/CursorCellControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/TamoGirlTransform.h"
#include "round/CannonFire.h"
#include "round/FlowerStarManager.h"
#include "round/Game.h"
#include "round/RoundManager.h"
#include "round/RoundManagerChecks.h"

using platform::EndOfFrame;
using platform::NextFrame;
using platform::Routine;
using platform::Seconds;
using platform::Until;

// The steps are awaited in turn because each builds on the one before: the level gives the board
// size, the cells and the seed pool must exist before seeds are placed, and input opens last. Each
// way out clears settingUp_, and a failure leaves its text in loadError_.
Routine XManager::M_Start() {
    const platform::ActivityToken busy = world().activity().Hold("board set-up");
    numberBelowSlides = 0;
    maxTimer = IsTutorial() ? 4.0f : world().Get<HintPace>().Seconds();
    if (!_GridLevel->LoadLevelGrid(*chosenLevel)) {
        loadFailed_ = true;
        loadError_ = _GridLevel->lastError();
        settingUp_ = false;
        co_return;
    }
    if (_FlowerStarManager && _RMC) _FlowerStarManager->PrepFlowers(_RMC->MaxMoves(), _RMC->Difficulty());
    if (_CannonFire) _CannonFire->NewLevel();
    co_await AddGridPositions();
    // Must come before the wait on addedCells below, which stays false after a failed build and
    // would hold the routine for ever.
    if (loadFailed_) {
        settingUp_ = false;
        co_return;
    }
    co_await AddXs();
    co_await Until{[this] { return addedXs && addedCells; }};

    const bool fromRestart = _RM && _RM->FromRestart;
    if (_RM && !fromRestart) {
        _RM->ReadyTamo(false);
        co_await Seconds{0.1f};
    }
    if (!tamoGirl) tamoGirl = world().FindObjectOfType<TamoGirlTransform>(true);
    // Raised before the girl is shown, so that the wait further down cannot pass before her
    // animation has begun.
    if (tamoGirl) tamoGirl->scaling = true;
    const bool tutorialFirstLevel = IsTutorial() && _Game && !_Game->tutorialLevel;
    if (fromRestart) {
        if (IsTutorial()) {
            if (_RM) _RM->ShowTutorialTamo();
            co_await Seconds{0.2f};
            if (tutorialFirstLevel) co_await Seconds{3.0f};
        }
    } else {
        if (_RM) _RM->ReadyTamo(true);
        co_await Seconds{0.5f};
        if (tutorialFirstLevel) co_await Seconds{3.0f};
    }
    // The girl's scale-in animation clears the flag when it ends.
    co_await Until{[this] { return !tamoGirl || !tamoGirl->scaling || (_RM && _RM->FromRestart); }};

    if (_RM) {
        _RM->OpenEyesToGame();
        // Cleared after the wait above, which on a restart relies on this flag to pass without an
        // entrance.
        _RM->FromRestart = false;
    }
    co_await AnimateCells(true);
    co_await SpawnStartingXs(false);
    if (_RM) _RM->SetRoundValues();
    co_await Add_Showing_Xs();
    co_await Seconds{0.01f};
    if (_Game) co_await _Game->StartRoutine(_Game->ReadyFromXMan());
    co_await Seconds{0.01f};

    _GridLevel->LoadSegments();
    if (_ShuffleMan) _ShuffleMan->FindGridSegments();
    if (IsFourthTutorialLevel() && !FirstCells.empty()) {
        shuffleCell = FirstCells.front();
        if (shuffleCell->backgroundScript) shuffleCell->backgroundScript->TutorialFourStart();
    }
    co_await Seconds{0.01f};
    if (CursorCellControl_) CursorCellControl_->NewLevel();
    // Player input opens once the cells, seeds and cursor control are ready.
    if (_Game) _Game->gameInputMode = Game::PLAYERINPUT;
    settingUp_ = false;
}

// Makes the cell views the new level lacks, one per frame, so a step from 30 to 42 cells takes
// twelve frames. Views already there are reused, and a surplus is left for AddGridPositions to
// remove.
Routine XManager::SetGridsForNextRound() {
    blocks.clear();
    slides.clear();
    ColsActiveInSliding.clear();
    numberOfColums = _GridLevel->ColCount;
    numberOfRows = _GridLevel->RowCount;
    const int cells = numberOfRows * numberOfColums;
    const int missing = cells - static_cast<int>(gridCell.size());
    for (int i = 0; i < missing; ++i) {
        co_await NextFrame{};
        if (singleCell && gridOne) {
            platform::GameObject* view = singleCell(gridOne);
            view->transform().localPosition = {};
        }
    }
    for (GridCell* cell : gridCell) {
        const int code = _GridLevel->array2Da(cell->row, cell->column);
        if (cell->backgroundScript) cell->backgroundScript->SetGridState(code);
        if (code == Block) blocks.push_back(cell);
    }
}

namespace {
std::vector<platform::GameObject*> CellViews(platform::GameObject* container) {
    std::vector<platform::GameObject*> views;
    if (!container) return views;
    for (platform::GameObject* child : container->children()) {
        // A view handed to Destroy can stay among the children for a while; leaving it out keeps
        // it from being taken for a cell of the new board.
        if (child->CompareTag("XB") && !child->destroyPending()) views.push_back(child);
    }
    return views;
}
}  // namespace

// Rebuilds the cell records from the views in the container. The block and slide lists are cleared
// again here because the new records replace the ones that SetGridsForNextRound listed.
Routine XManager::AddGridPositions() {
    addedCells = false;
    co_await SetGridsForNextRound();
    blocks.clear();
    slides.clear();
    TopCells.clear();
    numberOfColums = _GridLevel->ColCount;
    numberOfRows = _GridLevel->RowCount;
    const int cells = numberOfRows * numberOfColums;
    GridLayoutGroup* layout = gridOne ? gridOne->GetComponent<GridLayoutGroup>() : nullptr;
    if (layout) layout->constraintCount = numberOfColums;
    singleXB.assign(static_cast<std::size_t>(cells), nullptr);
    {
        const std::vector<platform::GameObject*> views = CellViews(gridOne);
        // On a smaller board the views past the last cell are removed.
        for (std::size_t i = static_cast<std::size_t>(cells); i < views.size(); ++i) world().Destroy(views[i]);
    }
    co_await EndOfFrame{};
    // The views made this frame are placed now even where the layout has been switched off.
    if (layout) layout->LayoutNow();

    // The old records stay alive while the views are handed over, since a view may refer to its
    // old cell until SetGridCell gives it the new one. They are released after the loop.
    retiredCells_ = std::move(cellStore_);
    cellStore_.clear();
    gridCell.clear();
    const std::vector<platform::GameObject*> views = CellViews(gridOne);
    int i = 0, column = 0, row = 0;
    for (platform::GameObject* view : views) {
        if (i >= cells) break;
        // Child order decides the place on the board, row by row from row 0. With six columns, the
        // view at index 8 becomes row 1, column 2.
        cellStore_.push_back(std::make_unique<GridCell>(view->transform().position(), row, column, i, this));
        GridCell* cell = cellStore_.back().get();
        gridCell.push_back(cell);
        singleXB[static_cast<std::size_t>(i)] = &view->transform();
        cell->background = &view->transform();
        cell->backgroundScript = view->GetComponent<XBackground>();
        const int code = _GridLevel->array2Da(row, column);
        if (cell->backgroundScript) {
            cell->backgroundScript->SetGridCell(cell);
            cell->backgroundScript->InteractionMode();
            cell->backgroundScript->SetGridState(code);
        } else {
            // Without a background script to take the level code, it is written straight to the
            // record.
            cell->gridState = code;
        }
        _GridLevel->gridCell2D(row, column) = cell;
        if (code == Block) blocks.push_back(cell);
        if (IsASlide(code)) slides.push_back(cell);
        if (row == numberOfRows - 1) TopCells.push_back(cell);
        co_await NextFrame{};
        ++i;
        if (++column == numberOfColums) {
            column = 0;
            ++row;
        }
    }
    retiredCells_.clear();
    // Too few views, for instance because no cell factory is set, would leave holes in the grid.
    // The build stops with an error that M_Start picks up through loadFailed_.
    if (static_cast<int>(gridCell.size()) < cells) {
        loadFailed_ = true;
        loadError_ = "The cell container holds " + std::to_string(gridCell.size()) + " cell views for " +
                     std::to_string(cells) + " cells: the board is not built";
        platform::Log::Error(loadError_);
        co_return;
    }

    FindAllFirstCells();
    std::vector<GridCell*> changed;
    // The same list passes through both steps: first the cells under blocks and slides are
    // collected, then those a slide can still feed are told apart.
    MarkCellsBelowBlocks(changed);
    co_await Seconds{0.05f};
    KeepCellsBesideSlides(changed);
    addedCells = true;
    co_await NextFrame{};
}

// Goes down from each block and slide to row 0 and lists each cell on the way. A cell under two of
// them is listed twice: with blocks at rows 5 and 3 of one column, rows 2 to 0 appear two times.
void XManager::MarkCellsBelowBlocks(std::vector<GridCell*>& changed) {
    auto markBelow = [&](const GridCell* top) {
        for (int r = top->row - 1; r >= 0; --r) {
            GridCell* cell = FindCell(r, top->column);
            if (!cell) continue;
            if (cell->backgroundScript) {
                cell->backgroundScript->NoInteractionMode();
            }
            changed.push_back(cell);
        }
    };
    for (const GridCell* block : blocks) markBelow(block);
    for (const GridCell* slide : slides) markBelow(slide);
}

// Decides which of the listed cells can be hidden. From each cell it climbs its own column,
// looking for a slide at either side that points into it. For a cell at row 1, column 2, a
// right-pointing slide at row 3, column 1 keeps it, unless a column block in column 2 is met at or
// below row 3.
void XManager::KeepCellsBesideSlides(const std::vector<GridCell*>& changed) {
    cellsToHide.clear();
    for (GridCell* listed : changed) {
        if (!listed->backgroundScript) continue;
        for (int r = listed->row; r < numberOfRows; ++r) {
            const GridCell* here = FindCell(r, listed->column);
            // Tested before the neighbours of the same row, because a seed pushed in at or above
            // the block cannot fall through to this cell.
            if (here && IsAColumnBlock(here->gridState)) break;
            const GridCell* left = FindCell(r, listed->column - 1);
            const GridCell* right = FindCell(r, listed->column + 1);
            // A slide beside the column can still push a seed into this cell.
            if ((left && left->gridState == Slide_Right) || (right && right->gridState == Slide_Left)) {
                listed->backgroundScript->cellHideMode = XBackground::CellHideMode::keep;
                break;
            }
        }
    }
    for (GridCell* listed : changed) {
        const bool hide =
            !listed->backgroundScript || listed->backgroundScript->cellHideMode == XBackground::CellHideMode::hide;
        // The search through cellsToHide drops the repeats that MarkCellsBelowBlocks may have
        // listed.
        if (hide && IsSeedDropAvailable(listed->gridState) &&
            std::find(cellsToHide.begin(), cellsToHide.end(), listed) == cellsToHide.end()) {
            cellsToHide.push_back(listed);
        }
    }
}

// Replaces the whole seed pool with hidden seeds at the starting position. There are ten more than
// cells, so seven rows of six give 52.
Routine XManager::AddXs() {
    addedXs = false;
    for (X* seed : XFromCannon) {
        if (seed) world().Destroy(seed->gameObject());
    }
    const int count = numberOfRows * numberOfColums + 10;
    XFromCannon.assign(static_cast<std::size_t>(count), nullptr);
    const platform::Vec3 start = startingPos ? startingPos->position() : platform::Vec3{};
    for (int i = 0; i < count; ++i) {
        if (singleX) {
            platform::GameObject* made = singleX(Xholder, start);
            made->transform().SetPosition(start);
            made->transform().localEulerAngles = {};
            X* seed = made->GetComponent<X>();
            XFromCannon[static_cast<std::size_t>(i)] = seed;
            if (seed) {
                seed->MStart();
                seed->Show(false);
            }
        }
        // Pauses after every fifth seed, which spreads the creation over time.
        if ((i + 1) % 5 == 0) co_await Seconds{0.003f};
    }
    // Removes the gaps left by a missing factory or component, so SpawnStartingXs can use each
    // entry without testing it.
    std::erase(XFromCannon, nullptr);
    addedXs = true;
}

// Works in two passes: first each seed is tied to its cell and colour, then after a pause the
// seeds are shown. All the starting seeds thus have their cells before the first one appears or is
// connected.
Routine XManager::SpawnStartingXs(bool checkCellsInUse) {
    (void)checkCellsInUse;
    co_await EndOfFrame{};
    Grid2D<int> seedCols;
    _GridLevel->LoadSeedGrid(seedCols);
    std::vector<X*> spawned;
    std::size_t n = 0;
    for (int row = 0; row < seedCols.rows(); ++row) {
        for (int column = 0; column < seedCols.cols(); ++column) {
            const int colour = seedCols(row, column);
            GridCell* cell = FindCell(row, column);
            // A colour outside 0 to 3 leaves the cell without a seed. The position is also skipped
            // when the board has no such cell or the pool is used up.
            if (colour < 0 || colour > 3 || !cell || n >= XFromCannon.size()) continue;
            X* seed = XFromCannon[n++];
            spawned.push_back(seed);
            SetXToCellAndColour(colour, seed, cell);
        }
    }
    co_await Seconds{0.1f};
    int placed = 0;
    for (X* seed : spawned) {
        // A seed may have lost its cell during the pauses, and everything below reads through that
        // pointer.
        if (!seed->Cell) continue;
        // A seed in an ice block is switched to its frozen state and does not play the normal
        // spawn.
        if (IsIceBlock(seed->Cell->gridState)) {
            seed->IceBlockActivate(true);
        } else {
            seed->SpawnToGrid();
        }
        if (XBackground* view = seed->Cell->backgroundScript) {
            view->AddXTasks();
            view->XConnectAtBeginning();
        }
        if (++placed % 5 == 0) co_await Seconds{0.01f};
    }
}

Routine XManager::Add_Showing_Xs() {
    co_await Seconds{0.1f};
    AddShowingXs();
}

Routine XManager::AnimateCells(bool intro) {
    // Works on a copy, so a change to gridCell during the pauses does not disturb the loop.
    std::vector<GridCell*> order = gridCell;
    if (_GridLevel && _GridLevel->IntroRandom) {
        StaticGameTools::Shuffle(order);
    } else {
        // gridCell runs row by row from the bottom, so reversing it puts the top row first, and
        // the stable sort by column keeps that order. On a board of two by two the indices 0, 1,
        // 2, 3 become 2, 0, 3, 1: each column from the top, starting at the left.
        std::reverse(order.begin(), order.end());
        std::stable_sort(order.begin(), order.end(),
                         [](const GridCell* a, const GridCell* b) { return a->column < b->column; });
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        XBackground* view = order[i]->backgroundScript;
        if (view && view->animator) view->animator->SetTrigger(intro ? "Intro" : "Outro");
        if (i % 2 == 0) co_await Seconds{0.001f};
    }
}

// Sends the seeds out in random order. Each removal runs as a routine of the seed itself and is
// not awaited, so this routine can end while seeds are still leaving.
Routine XManager::AnimateXOut(bool wait) {
    std::vector<X*> order = XFromCannon;
    StaticGameTools::Shuffle(order);
    int started = 0;
    for (X* seed : order) {
        if (!seed) continue;
        // An inactive seed is still sent out if it is visible and not already being removed; pool
        // seeds that were not used are passed over.
        if (!seed->isactive && (!seed->IsShown() || seed->beingRemoved)) continue;
        seed->StartRoutine(seed->RemoveTheX(false, 0, false, true, nullptr, platform::Color{}, std::string()));
        // Counts the seeds started, not those passed over, so the pace stays even. With wait false
        // they all start without a pause.
        if (wait && started % 2 == 0) co_await Seconds{0.001f};
        ++started;
    }
}
