/*
 * Leads the player through a lesson as a list of swipe, tap and free steps, chosen by level.
 * MStart resets the counters and starts the first step; SetMode then waits for the board to settle
 * and puts up the highlights, lines or hand for it. SwipeComplete and TappedComplete move the
 * index on and start the next step, or end the lesson when none is left. A single step routine is
 * kept at a time, and both completion calls do nothing unless inTut is set. Other code can ask
 * which input and which cells the current step accepts.
 */
#include "round/TutorialHighlight.h"

#include <algorithm>
#include <string>

#include "board/GridCell.h"
#include "board/XManager.h"
#include "effects/DullScreen.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/Activity.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/TamoInGame.h"
#include "round/CannonFire.h"
#include "round/Game.h"
#include "round/Goal.h"
#include "round/tutorial/TutorialCellHighlight.h"
#include "round/tutorial/TutorialLines.h"
#include "round/tutorial/UITutorial.h"

using platform::Routine;

// Four guided swipes, then six free ones.
const std::vector<TutorialHighlight::PlayerInput> TutorialHighlight::allTutInputsLevelOne{
    Swipe, Swipe, Swipe, Swipe, User, User, User, User, User, User};
// Its five taps use up tutTapPos one entry at a time, counted by currentTap apart from the step
// index.
const std::vector<TutorialHighlight::PlayerInput> TutorialHighlight::allTutInputsLevelTwo{Tap, Swipe, Tap, Swipe,
                                                                                          Tap, Tap,   Tap, Swipe};

namespace {
// Level "0" completes a statue after its ninth shape; its girl turns to her next lesson at eight.
constexpr int kStatueStep = 9;
constexpr float kSpotlightSeconds = 1.8f;  // how long a darkening points at something
constexpr float kLauncherSpotlightSeconds = 1.0f;
constexpr int kGirlsNextPart = 8;
// The tap highlight looks at the cells below this row.
constexpr int kTapRowLimit = 10;
}  // namespace

// Without a game the first lesson is assumed.
bool TutorialHighlight::IsLevelOne() const { return _Game == nullptr || !_Game->tutorialLevel; }

const std::vector<TutorialHighlight::PlayerInput>& TutorialHighlight::allTutInputs() const {
    return IsLevelOne() ? allTutInputsLevelOne : allTutInputsLevelTwo;
}

TutorialHighlight::PlayerInput TutorialHighlight::GetCurrentTutInput() const {
    if (allTutInputsIndex < 0 || !StepsRemain()) return None;
    return allTutInputs()[static_cast<std::size_t>(allTutInputsIndex)];
}

// Gives -1 when the tap counter is outside the list of columns.
int TutorialHighlight::currentTapColumn() const {
    if (currentTap < 0 || currentTap >= static_cast<int>(tutTapPos.size())) return -1;
    return tutTapPos[static_cast<std::size_t>(currentTap)];
}

std::vector<GridCell*> TutorialHighlight::CurrentPlacement() const {
    if (_TutLines == nullptr || _TutLines->nextCells() == nullptr) return {};
    return *_TutLines->nextCells();
}

// Accepts only the two ends of the placement: of cells A, B, C, A and C pass and B doesn't. Once
// guidance is lost, each cell is accepted.
bool TutorialHighlight::CheckCellLocations(int row, int col) const {
    if (_TutLines != nullptr && _TutLines->guidanceLost) return true;
    const std::vector<GridCell*> cells = CurrentPlacement();
    if (cells.empty()) return false;
    auto at = [row, col](const GridCell* cell) { return cell != nullptr && cell->row == row && cell->column == col; };
    return at(cells.front()) || at(cells.back());
}

// Accepts the whole placement, not only its ends as CheckCellLocations does.
bool TutorialHighlight::SwipeContainsCell(int cellNumber) const {
    if (_TutLines != nullptr && _TutLines->guidanceLost) return true;
    const std::vector<GridCell*> cells = CurrentPlacement();
    return std::any_of(cells.begin(), cells.end(),
                       [cellNumber](const GridCell* cell) { return cell != nullptr && cell->cellNum == cellNumber; });
}

// Covers both reasons to wait: the grid is still being filled, or the next placement is still
// being searched for.
bool TutorialHighlight::BoardPreparing() const {
    const bool filling = _Game != nullptr && _Game->_XManScript != nullptr && _Game->_XManScript->_TamoPreparingGrid;
    return filling || (_TutLines != nullptr && _TutLines->Searching());
}

void TutorialHighlight::SetShow(bool show) {
    if (_Anim != nullptr) _Anim->SetBool("Show", show);
}

void TutorialHighlight::HideMask() { SetShow(false); }

void TutorialHighlight::Update() {
    if (!inTut || goalHighlight == nullptr || _Tamo == nullptr || _Tamo->goalObj == nullptr) return;
    goalHighlight->transform().SetPosition(_Tamo->goalObj->transform().position());
}

Routine TutorialHighlight::MStart() {
    // Kept in a local so that it lasts through the routine's waits.
    const platform::ActivityToken busy = world().activity().Hold("tutorial start");
    // An earlier run's step and its pending end are both stopped before the counters reset; an
    // EndTutorial still in its half-second wait would otherwise close the new lesson.
    StopSteps();
    if (endRoutine_) StopRoutine(endRoutine_);
    inTut = true;
    if (tutorialObject != nullptr) tutorialObject->SetActive(true);
    if (_TutLines != nullptr) _TutLines->MStart();
    readyToComplete = false;
    tutOneComplete = false;
    previousColour = currentSwipe = allTutInputsIndex = currentTap = 0;
    if (IsLevelOne()) {
        // Set to the kind of the first step, so that no change of input is seen at the start.
        previousInput = Swipe;
        stepRoutine_ = StartRoutine(SetHighlights());
    } else {
        previousInput = Tap;
        StartMode();
    }
    SetShow(true);
    // The second lesson begins with the seed in her hand, lit for a moment before the hand
    // shows where to throw it.
    if (_Dull != nullptr && !IsLevelOne()) _Dull->ShowDullFor(DullScreen::Launcher, kLauncherSpotlightSeconds);
    co_await platform::Seconds{1.0f};
}

Routine TutorialHighlight::WaitForQuietBoard() {
    XManager* board = _Game != nullptr ? _Game->_XManScript : nullptr;
    CannonFire* thrower = _Game != nullptr ? _Game->_CFire : nullptr;
    // The placement is looked for on the board as it will stay: after the capture has closed the
    // columns and the thrown seed has landed. The set-up hands over with its seeds in place.
    co_await platform::Until{[board, thrower] {
        // A missing board or thrower counts as quiet, so the wait can't hang on it.
        return (board == nullptr || board->IsSettingUp() || !board->IsBusy()) &&
               (thrower == nullptr || thrower->IsReady());
    }};
}

// The placement has to be settled before ShowHighlights, which reads it through CurrentPlacement.
// The mask is hidden only if the board is still preparing, and comes back once that is over.
Routine TutorialHighlight::SetHighlights() {
    const platform::ActivityToken busy = world().activity().Hold("tutorial highlight");
    co_await WaitForQuietBoard();
    if (_TutLines != nullptr) _TutLines->SetNextShape(false);
    if (BoardPreparing()) SetShow(false);
    co_await platform::Until{[this] { return !BoardPreparing(); }};
    SetShow(true);
    if (goalHighlight != nullptr) goalHighlight->SetActive(true);
    ShowHighlights(CurrentPlacement());
    if (_TutLines != nullptr) _TutLines->ShowLines();
}

// Gives highlight i to cell i and hides the rest: with five highlights and three cells, two are
// hidden. An empty list therefore clears them all.
void TutorialHighlight::ShowHighlights(const std::vector<GridCell*>& cells) {
    for (std::size_t i = 0; i < highlights.size(); ++i) {
        if (highlights[i] == nullptr) continue;
        if (i < cells.size()) {
            highlights[i]->ShowOn(cells[i]);
        } else {
            highlights[i]->Hide();
        }
    }
}

void TutorialHighlight::StartMode() {
    // The step before may still be waiting; left running, it would put up its own highlights over
    // the new ones.
    if (stepRoutine_) StopRoutine(stepRoutine_);
    stepRoutine_ = StartRoutine(SetMode());
}

Routine TutorialHighlight::SetMode() {
    const platform::ActivityToken busy = world().activity().Hold("tutorial step");
    // Stays false while the step is being set up and becomes true again once its guidance is in
    // place.
    if (_Game != nullptr) _Game->RoundReady = false;
    co_await platform::Until{[this] { return !BoardPreparing(); }};
    // A tap step whose column can take no seed is skipped, so the lesson goes on.
    for (bool settled = false; !settled;) {
        settled = true;
        switch (GetCurrentTutInput()) {
            case User:
                if (_TutLines != nullptr) _TutLines->StopLineRoutineAndHide();
                if (_UITut != nullptr) _UITut->Hidehand();
                SetShow(false);
                ShowHighlights({});
                // The first free trace: the shape to look for is now the player's to find.
                if (_Dull != nullptr && previousInput == Swipe)
                    _Dull->ShowDullFor(DullScreen::Target, kSpotlightSeconds);
                co_await WaitForQuietBoard();
                if (_TutLines != nullptr) _TutLines->SetNextShape(false);
                co_await platform::Until{[this] { return !BoardPreparing(); }};
                break;
            case Swipe:
                // The hand is left over only from another kind of step; between two swipes it is
                // left alone.
                if (previousInput != Swipe && _UITut != nullptr) _UITut->Hidehand();
                co_await platform::Seconds{0.13f};
                co_await SetHighlights();
                break;
            case Tap:
                ShowHighlights({});
                if (_UITut != nullptr) _UITut->Hidehand();
                // The demonstration of the trace before ends: its loop would bring its hand back.
                if (previousInput != Tap && _TutLines != nullptr) _TutLines->StopLineRoutineAndHide();
                if (goalHighlight != nullptr) goalHighlight->SetActive(false);
                co_await platform::Seconds{0.6f};
                co_await WaitForQuietBoard();
                if (!SetTapHighlights()) {
                    platform::Log::Warning("tutorial: column " + std::to_string(currentTapColumn()) +
                                           " cannot take a seed; the tap step is skipped");
                    // Moves on exactly as TappedComplete does, so the step index and the tap
                    // counter stay matched.
                    previousInput = Tap;
                    ++allTutInputsIndex;
                    ++currentTap;
                    if (!StepsRemain()) {
                        // Cleared before StartEnd, because EndTutorial calls StopSteps, which
                        // could otherwise stop this routine while it is still running.
                        stepRoutine_ = {};  // this routine ends by itself
                        StartEnd(true);
                        co_return;
                    }
                    settled = false;
                }
                break;
            case None: break;
        }
    }
    if (_Game != nullptr) _Game->RoundReady = true;
}

// Shows the column to tap and puts the hand on its first cell. False means the column has no entry
// among FirstCells or no cells to light, and SetMode then skips the step.
bool TutorialHighlight::SetTapHighlights() {
    XManager* board = _Game != nullptr ? _Game->_XManScript : nullptr;
    if (board == nullptr) return false;
    const int column = currentTapColumn();
    const std::vector<GridCell*> cells = board->FindColCells(kTapRowLimit, column);
    const bool droppable = std::any_of(board->FirstCells.begin(), board->FirstCells.end(),
                                       [column](const GridCell* cell) { return cell->column == column; });
    ShowHighlights(droppable ? cells : std::vector<GridCell*>{});
    if (!droppable || cells.empty()) return false;
    SetShow(true);
    if (_UITut != nullptr) {
        if (_UITut->hand != nullptr)
            _UITut->hand->transform().SetPosition(TutorialCellHighlight::ViewPositionOf(cells.front()));
        _UITut->ShowHandTap();
    }
    return true;
}

// Counts a finished trace and chooses what follows. In the first lesson the ninth shape completes
// a statue and its colour is remembered; the tenth ends the lesson only if its colour differs,
// otherwise that step is played again.
void TutorialHighlight::SwipeComplete() {
    if (!inTut) return;
    // Tested before the counters move: readyToComplete is set further down, so the ninth shape
    // can't count as the different colour itself.
    if (readyToComplete && XManager::lastColour != previousColour) tutOneComplete = true;
    previousInput = GetCurrentTutInput();
    ++currentSwipe;
    ++allTutInputsIndex;
    if (StepsRemain()) {
        if (IsLevelOne() && currentSwipe == kGirlsNextPart) {
            if (_Tamo != nullptr) _Tamo->NextTutorialPart();
        } else if (allTutInputsIndex == kStatueStep) {
            previousColour = XManager::lastColour;
            if (_Game != nullptr && _Game->_Goal != nullptr) _Game->_Goal->CompleteOne();
            if (_Dull != nullptr) _Dull->ShowDullFor(DullScreen::Statues, kSpotlightSeconds);
            readyToComplete = true;
        }
        StartMode();
        return;
    }
    if (!IsLevelOne() || tutOneComplete) {
        StartEnd(true);
        return;
    }
    // The same colour as the completed statue: the last free step repeats.
    --currentSwipe;
    --allTutInputsIndex;
    StartMode();
}

void TutorialHighlight::TappedComplete() {
    if (!inTut) return;
    previousInput = GetCurrentTutInput();
    ++allTutInputsIndex;
    ++currentTap;
    if (StepsRemain()) {
        StartMode();
    } else {
        StartEnd(true);
    }
}

// The handle is emptied as well, so a later check doesn't take the stopped routine for a running
// one.
void TutorialHighlight::StopSteps() {
    if (stepRoutine_) StopRoutine(stepRoutine_);
    stepRoutine_ = {};
    if (_TutLines != nullptr) _TutLines->StopAll();
}

void TutorialHighlight::StartEnd(bool endProcess) {
    // Replaces an end that is still pending, so the closing steps don't run twice.
    if (endRoutine_) StopRoutine(endRoutine_);
    endRoutine_ = StartRoutine(EndTutorial(endProcess));
}

Routine TutorialHighlight::EndTutorial(bool endProcess) {
    if (_UITut != nullptr) _UITut->Hidehand();
    StopSteps();
    if (_TutLines != nullptr) _TutLines->StopLines();
    ShowHighlights({});
    // Cleared before the wait, so a trace or tap finished during that half second can't start
    // another step.
    inTut = false;
    SetShow(false);
    co_await platform::Seconds{0.5f};
    if (_UITut != nullptr) _UITut->HandFinished();
    Game* game = _Game != nullptr ? _Game : Game::instance;
    if (game != nullptr) game->EndTutorial(endProcess);
    // The second lesson ends with the statues showing what they still want.
    if (_Dull != nullptr) {
        if (endProcess && !IsLevelOne()) {
            _Dull->ShowDullFor(DullScreen::Statues, kSpotlightSeconds);
        } else {
            _Dull->HideShadows();
        }
    }
    if (tutorialObject != nullptr) tutorialObject->SetActive(false);
}
