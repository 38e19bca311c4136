/*
 * Finds the placement a guided trace should follow and draws it over and over with the hand and
 * line. SetNextShape drops the finished placement and searches the board; when nothing fits,
 * FillBoard refills it and the search runs again, then a shuffle is tried, and at last guidance is
 * given up through guidanceLost. The front of currentCellShapes is the placement in use. ShowLines
 * and PlayLines run AnimateLine, which repeats until it is stopped.
 */
#include "round/tutorial/TutorialLines.h"

#include "board/GridCell.h"
#include "board/ShuffleManager.h"
#include "board/XManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "round/tutorial/TutorialCellHighlight.h"
#include "round/tutorial/UITutorial.h"
#include "round/tutorial/XLineTut.h"

using platform::Routine;

namespace {
// The board's hint shows the new placement this long after the fill found it.
constexpr float kHintAfterFill = 0.6f;
}  // namespace

// The pointer goes stale once currentCellShapes changes, so it must not be kept.
const std::vector<GridCell*>* TutorialLines::nextCells() const {
    return currentCellShapes.empty() ? nullptr : &currentCellShapes.front();
}

void TutorialLines::MStart() {
    newShape = false;
    currentCellShapes.clear();
    guidanceLost = false;
    fillsInARow_ = 0;
    shuffled_ = false;
}

void TutorialLines::StopAll() {
    StopAllRoutines();
    lastLineDraw = {};
    // The stopped waits can no longer clear this flag themselves.
    searching_ = false;
    StopLines();
}

void TutorialLines::SetNextShape(bool fromPreparing) {
    StopLineRoutineAndHide();
    if (!currentCellShapes.empty()) currentCellShapes.erase(currentCellShapes.begin());
    if (_XmanagerScript == nullptr) return;
    std::vector<GridCell*> cells = _XmanagerScript->FindCellsForShape(true);
    if (!cells.empty()) {
        fillsInARow_ = 0;
        shuffled_ = false;
        guidanceLost = false;
        // The hint needs the cells before the move below takes them.
        if (fromPreparing) _XmanagerScript->StartRoutine(_XmanagerScript->ActivateHint(cells, kHintAfterFill));
        currentCellShapes.push_back(std::move(cells));
        return;
    }
    if (fromPreparing) {
        // This runs at the end of the girl's fill, which still holds the board: the next fill
        // waits for it to let go.
        StartRoutine(FillWhenReady());
        return;
    }
    FillBoard();
}

// Each failed fill comes back through SetNextShape(true) and FillWhenReady, raising fillsInARow_
// up to kFillsBeforeShuffle. Then one shuffle is allowed, as shuffled_ records; reaching the limit
// again gives up.
void TutorialLines::FillBoard() {
    if (fillsInARow_ >= kFillsBeforeShuffle) {
        if (!shuffled_) {
            platform::Log::Warning("tutorial: the board fills made no placement; the board is shuffled");
            StartRoutine(ShuffleThenSearch());
            return;
        }
        platform::Log::Warning("tutorial: no placement can be made; this step takes any shape");
        guidanceLost = true;
        return;
    }
    ++fillsInARow_;
    _XmanagerScript->StartRoutine(_XmanagerScript->TamoPreparingGrid([this](bool) { SetNextShape(true); }));
}

Routine TutorialLines::FillWhenReady() {
    searching_ = true;
    co_await platform::Until{[this] { return !_XmanagerScript->_TamoPreparingGrid; }};
    searching_ = false;
    FillBoard();
}

Routine TutorialLines::ShuffleThenSearch() {
    shuffled_ = true;
    searching_ = true;
    ShuffleManager* shuffles = _XmanagerScript->_ShuffleMan;
    // A shuffle already running is not started twice; the wait below covers either.
    if (shuffles != nullptr && !shuffles->shuffling) shuffles->StartRoutine(shuffles->SimpleShuffle());
    co_await platform::Until{[this] { return !_XmanagerScript->Shuffling() && !_XmanagerScript->IsBusy(); }};
    searching_ = false;
    fillsInARow_ = 0;
    std::vector<GridCell*> cells = _XmanagerScript->FindCellsForShape(true);
    if (cells.empty()) {
        // Setting the count to the limit with shuffled_ already true sends FillBoard straight to
        // giving up instead of into more fills.
        fillsInARow_ = kFillsBeforeShuffle;
        FillBoard();
        co_return;
    }
    currentCellShapes.push_back(std::move(cells));
}

// Unlike PlayLines, this also ends the waits for a fill or shuffle. The routine gets its own copy
// of the cells, since the list may change while it draws.
void TutorialLines::ShowLines() {
    StopAll();
    const std::vector<GridCell*>* cells = nextCells();
    lastLineDraw = StartRoutine(AnimateLine(cells != nullptr ? *cells : std::vector<GridCell*>{}));
    newShape = true;
}

void TutorialLines::PlayLines(std::vector<GridCell*> cells) {
    StopLineRoutine();
    lastLineDraw = StartRoutine(AnimateLine(std::move(cells)));
}

void TutorialLines::StopLines() {
    if (_UITut != nullptr) _UITut->Hidehand();
    if (_xLine != nullptr) _xLine->ResetLine();
}

void TutorialLines::StopLineRoutine() {
    if (lastLineDraw) StopRoutine(lastLineDraw);
    lastLineDraw = {};
}

// Stopping the routine alone would leave a half-drawn line and the hand on screen.
void TutorialLines::StopLineRoutineAndHide() {
    StopLineRoutine();
    StopLines();
}

Routine TutorialLines::AnimateLine(std::vector<GridCell*> cells) {
    if (cells.empty() || _xLine == nullptr) co_return;
    const platform::Vec3 start = TutorialCellHighlight::ViewPositionOf(cells.front());
    while (true) {
        // The hand comes to rest on the first cell, then draws the line from there.
        if (_UITut != nullptr) {
            if (_UITut->hand != nullptr)
                _UITut->hand->transform().SetPosition(start + platform::Vec3{0, XLineTut::kRaise, 0});
            _UITut->ShowHandSwipe();
        }
        co_await platform::Seconds{kLineStartSeconds};
        _xLine->StartLine(start, lineCol);
        // Four cells give three segments, each followed by a pause of kSegmentSeconds, as the
        // first cell is the line's start.
        for (std::size_t i = 1; i < cells.size(); ++i) {
            _xLine->Add_Segment(TutorialCellHighlight::ViewPositionOf(cells[i]));
            co_await platform::Seconds{kSegmentSeconds};
        }
        StopLines();
        co_await platform::Seconds{kLineStartSeconds};
    }
}
