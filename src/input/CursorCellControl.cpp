/*
 * Turns input actions into cursor moves, throws and traces on the board. Handlers connected in
 * OnEnable first ask MayMove or MayPress, then work on currentCell; PressCell passes presses to
 * the game, and ShapeSwipe judges each step of a trace. SetCurrentCell changes the logical cell at
 * once, while Update lets the visible cursor glide after targetPosition. The swiping flag on
 * CursorCell decides whether a move extends a trace or merely travels, so every path that ends a
 * trace has to clear it.
 */
#include "input/CursorCellControl.h"

#include <algorithm>
#include <cmath>

#include "board/GridCell.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "input/ControllerInput.h"
#include "input/CursorCell.h"
#include "platform/core/Math.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/GameManager.h"
#include "round/Game.h"
#include "round/RoundManager.h"
#include "round/ShapeManager.h"
#include "round/ShapeSwipe.h"
#include "round/TutorialHighlight.h"
#include "round/XLine.h"

// Both are defined here because the header only declares ControllerInput, and the unique_ptr needs
// the complete type to delete it.
CursorCellControl::CursorCellControl() = default;
CursorCellControl::~CursorCellControl() = default;

void CursorCellControl::Awake() {
    // OnEnable, OnDisable and the menu handlers use this object without a null check, so it has to
    // exist before any of them runs.
    gameContollerInput = std::make_unique<ControllerInput>();
    if (_CursorCell == nullptr) _CursorCell = gameObject()->GetComponent<CursorCell>();
    SetActiveState();
}

void CursorCellControl::OnEnable() {
    const ControllerInput& in = *gameContollerInput;
    move_ = in.Gameplay().Move.started.Connect([this](const auto& c) { Move_started(c.ReadValue()); });
    tapSwipe_ = in.Gameplay().TapSwipe.performed.Connect([this](const auto&) { TapSwipe_performed(); });
    tapSwipeCanceled_ = in.Gameplay().TapSwipe.canceled.Connect([this](const auto&) { TapSwipe_canceled(); });
    quickThrow_ = in.Gameplay().Throw.performed.Connect([this](const auto&) { QuickThrow_performed(); });
    keyboard_ = in.Listeners().KeyboardActive.performed.Connect([this](const auto&) { KeyboardActive_performed(); });
    // A gamepad input has the same effect as a key press, bringing the cursor up, so both
    // listeners share one handler.
    gamePad_ = in.Listeners().GamePad.performed.Connect([this](const auto&) { KeyboardActive_performed(); });
    mouse_ = in.Listeners().MouseActive.performed.Connect([this](const auto&) { MouseActive_performed(); });
    devices_ = in.deviceChange().Connect([this](const auto&, auto) { SetActiveState(); });
    in.Gameplay().Enable();
    in.Listeners().Enable();
}

void CursorCellControl::OnDisable() {
    // The menu connections are not in this list and outlast a disable, which is why MenuClosed
    // checks the component's state itself.
    for (platform::Connection* c :
         {&move_, &tapSwipe_, &tapSwipeCanceled_, &quickThrow_, &keyboard_, &gamePad_, &mouse_, &devices_})
        c->Disconnect();
    gameContollerInput->Gameplay().Disable();
    gameContollerInput->Listeners().Disable();
}

void CursorCellControl::MenuOpened() {
    gameContollerInput->Gameplay().Disable();
    gameContollerInput->Listeners().Disable();
}

void CursorCellControl::FollowMenu(platform::Event<>& opened, platform::Event<>& closed) {
    menuOpened_ = opened.Connect([this] { MenuOpened(); });
    menuClosed_ = closed.Connect([this] { MenuClosed(); });
}

void CursorCellControl::MenuClosed() {
    // A menu may close while this component is disabled; enabling the maps then would undo
    // OnDisable. OnEnable turns them on later.
    if (!isActiveAndEnabled()) return;
    gameContollerInput->Gameplay().Enable();
    gameContollerInput->Listeners().Enable();
}

// Null is accepted: the cursor then has no cell, and targetPosition keeps its last value. During a
// trace the tutorial prompts are left alone; CancelSwipe brings them back afterwards.
void CursorCellControl::SetCurrentCell(GridCell* cell) {
    currentCell = cell;
    if (cell != nullptr) {
        targetPosition = cell->background != nullptr ? cell->background->position() : cell->cellPosition;
    }
    if (InTutorial() && (_CursorCell == nullptr || !_CursorCell->IsSwiping())) CheckShowCorrectTutButton(cell);
}

GridCell* CursorCellControl::StartCell(const XManager& board) {
    const auto& cells = board.gridCell;
    const auto exists = [&](std::size_t n) { return n < cells.size() && cells[n] != nullptr ? cells[n] : nullptr; };
    // The search begins in the middle of the list and runs to its end. Halves go to the even
    // number in the default rounding mode: 7 by 7 gives 24.5 and starts at 24, 7 by 5 gives 17.5
    // and starts at 18.
    const auto half =
        static_cast<std::size_t>(std::nearbyint(static_cast<double>(board.numberOfColums) * board.numberOfRows * 0.5));
    GridCell* start = nullptr;
    for (std::size_t n = half; n < cells.size() && start == nullptr; ++n) {
        if (cells[n] != nullptr && XManager::IsSeedDropAvailable(cells[n]->gridState)) start = cells[n];
    }
    // The fixed cells of a small board may not be there.
    if (start == nullptr) start = exists(3);
    // On level 1 cell 16 replaces even a cell the search found, and its state is not tested.
    if (board.levelID() == 1 && exists(16) != nullptr) start = exists(16);
    if (start == nullptr && !cells.empty()) start = cells.front();
    return start;
}

void CursorCellControl::NewLevel() {
    if (_XManager == nullptr) return;
    // Cleared before SetCurrentCell, which skips the tutorial prompts while a trace is marked as
    // running.
    if (_CursorCell != nullptr) _CursorCell->SetIsSwiping(false);
    SetCurrentCell(StartCell(*_XManager));  // in the tutorial, with its prompts
    // Set directly, so the cursor does not glide across the board from where the last level left
    // it.
    transform().SetPosition(targetPosition);
    if (_CursorCell != nullptr) _CursorCell->SetShowCursor(currentCell != nullptr);
}

void CursorCellControl::EndLevel() {
    // An empty prompt has kind None and all three flags false, which takes down whatever was
    // showing.
    ShowPrompt({});
    if (_CursorCell == nullptr) return;
    _CursorCell->SetShowCursor(false);
    _CursorCell->SetIsSwiping(false);
}

bool CursorCellControl::InTutorial() const {
    return _Game != nullptr && _Game->gameplayMode == Game::TUTORIAL && _TutHL != nullptr;
}

void CursorCellControl::ShowPrompt(const TutorialPrompt& prompt) const {
    // Calling an empty std::function throws, so without a display the prompt is dropped.
    if (showTutorialPrompt) showTutorialPrompt(prompt);
}

void CursorCellControl::CheckShowCorrectTutButton(const GridCell* cell) {
    if (_TutHL == nullptr || cell == nullptr || _XManager == nullptr) return;
    switch (_TutHL->GetCurrentTutInput()) {
        case TutorialHighlight::Swipe:
            // On a cell the tutorial asks for, the player is told to select; anywhere else, to
            // move.
            if (_TutHL->CheckCellLocations(cell->row, cell->column)) {
                ShowPrompt({ControllerIcons::Throw_Select, true, false, false});
            } else {
                ShowPrompt({ControllerIcons::Move, false, true, false});
            }
            return;
        case TutorialHighlight::Tap: {
            const auto& board = _XManager->gridCell;
            const bool onBoard = std::find(board.begin(), board.end(), cell) != board.end();
            const auto& drops = _XManager->FirstCells;
            // The drop cell is the first entry of FirstCells in the asked column. With column 2
            // asked, a cursor in column 4 gets the move prompt, one on column 2's drop cell gets
            // select, and one elsewhere in column 2 gets quick throw.
            const auto found = std::find_if(drops.begin(), drops.end(), [&](const GridCell* next) {
                return next != nullptr && next->column == _TutHL->currentTapColumn();
            });
            const GridCell* drop = found != drops.end() ? *found : nullptr;
            if (onBoard && cell->column == _TutHL->currentTapColumn() && drop != nullptr) {
                ShowPrompt(cell == drop ? TutorialPrompt{ControllerIcons::Throw_Select, true, false, false}
                                        : TutorialPrompt{ControllerIcons::Quickthrow, false, false, true});
            } else {
                ShowPrompt({ControllerIcons::Move, false, true, false});
            }
            return;
        }
        default: return;  // the player's own play, or nothing asked: the prompts stay
    }
}

platform::Routine CursorCellControl::PromptAgainAfterTrace() {
    // The cell is read after the wait, so the prompt fits where the cursor stands then, not where
    // the trace ended.
    co_await platform::Seconds{0.3f};
    InvokedCheckShowCorrectTutButton();
}

// The common gate for moves and presses. It refuses while the game, its manager or the round
// manager is unset, so callers may use _Game afterwards.
bool CursorCellControl::MayMove() const {
    if (_Game == nullptr || _GameManager == nullptr || _RM == nullptr) return false;
    return _GameManager->MENUSTATE == GameManager::INGAME && _Game->RoundReady && !_RM->IsInEndProcess() &&
           _Game->gameInputMode == Game::PLAYERINPUT &&
           (_Game->gameplayMode == Game::NORMAL || _Game->gameplayMode == Game::TUTORIAL) && !_Game->IsPaused();
}

// Stricter than MayMove by the shuffle: the cursor may still travel during one, but nothing can be
// thrown or traced.
bool CursorCellControl::MayPress() const { return MayMove() && _XManager != nullptr && !_XManager->Shuffling(); }

void CursorCellControl::Update() {
    // A shuffle or the level's end closes the trace without the cursor: it is not tracing then.
    if (_CursorCell != nullptr && _CursorCell->IsSwiping() && _ShapeSwipe != nullptr &&
        _ShapeSwipe->combinationCell.empty()) {
        _CursorCell->SetIsSwiping(false);
    }
    if (_GameManager == nullptr || _Game == nullptr) return;
    // Pause and end process, which MayMove also refuses, are not tested here; they block new
    // moves, not a glide already under way.
    if (_GameManager->MENUSTATE != GameManager::INGAME || !_Game->RoundReady ||
        _Game->gameInputMode != Game::PLAYERINPUT ||
        (_Game->gameplayMode != Game::NORMAL && _Game->gameplayMode != Game::TUTORIAL))
        return;
    const platform::Vec3 at = transform().position();
    const platform::Vec3 left = targetPosition - at;
    if (left.Length() < 1e-4f) return;  // arrived: a cursor at rest costs nothing
    // Each frame covers a share of the remaining distance, so the cursor slows as it nears. At
    // speed 15 a frame of 1/60 s covers a quarter; from 1/15 s on, the clamp makes it land exactly
    // instead of overshooting.
    const float t = platform::Clamp01(platform::Time::deltaTime() * movementSpeed);
    transform().SetPosition(at + left * t);
}

// A nearly level or upright stick is settled first, then the diagonals. (0.8, 0.1) and (0.8, 0.3)
// both give right, since 0.3 is below the diagonal threshold, while (0.8, 0.5) gives up_right.
// (0.1, 0.9) gives up, and (0.1, 0.1) gives none.
std::optional<int> CursorCellControl::StickDirection(platform::Vec2 s) {
    const bool flatY = s.y > -verticalThreshold && s.y < verticalThreshold;
    const bool flatX = s.x > -horizontalThreshold && s.x < horizontalThreshold;
    if (flatY && s.x > horizontalThreshold) return ShapeManager::right;
    if (flatY && s.x < -horizontalThreshold) return ShapeManager::left;
    if (flatX && s.y < -verticalThreshold) return ShapeManager::down;
    if (flatX && s.y > verticalThreshold) return ShapeManager::up;
    if (s.x > horizontalThreshold) {
        if (s.y >= diagonalThreshold) return ShapeManager::up_right;
        if (s.y < -diagonalThreshold) return ShapeManager::down_right;
        return ShapeManager::right;
    }
    if (s.x < -horizontalThreshold) {
        if (s.y >= diagonalThreshold) return ShapeManager::up_left;
        if (s.y < -diagonalThreshold) return ShapeManager::down_left;
        return ShapeManager::left;
    }
    return std::nullopt;
}

void CursorCellControl::Move_started(platform::Vec2 stick) {
    if (!MayMove()) return;
    if (const auto direction = StickDirection(stick)) MoveCursor(*direction);
}

void CursorCellControl::MoveCursor(int direction) {
    if (currentCell == nullptr || _XManager == nullptr) return;
    GridCell* next = _XManager->GetCellViaDirection(nullptr, currentCell, direction);
    if (next == nullptr) return;
    if (_CursorCell != nullptr && _CursorCell->IsSwiping() && _ShapeSwipe != nullptr) {
        // A trace takes only the direct neighbour and skips no cells. The candidate goes into
        // currentHitX first because CheckConditions takes no argument.
        X* candidate = _ShapeSwipe->GetX_ForController(next);
        if (candidate == nullptr) return;
        _ShapeSwipe->currentHitX = candidate;
        const ShapeSwipe::SwipeResult step = _ShapeSwipe->CheckConditions();
        // Tested before success: the cursor then goes to the cell the step reports, not to the one
        // in the pressed direction.
        if (step.swipedOff) {
            SetCurrentCell(step.previousGridCell);
        } else if (step.success) {
            SetCurrentCell(next);
        } else {
            _CursorCell->MoveFailed();
        }
        return;
    }
    // Past cells a seed cannot use, to the next one that can; never further than the board is.
    const int bound = _XManager->numberOfRows + _XManager->numberOfColums;
    for (int steps = 0; next != nullptr && steps < bound; ++steps) {
        if (XManager::IsSeedDropAvailable(next->gridState)) {
            SetCurrentCell(next);
            return;
        }
        // If the neighbours run out or the bound is reached, no cell is set and the cursor stays
        // where it was.
        next = _XManager->GetCellViaDirection(nullptr, next, direction);
    }
}

int CursorCellControl::PressCell(bool forceTap, bool& success) {
    // Cleared first, so an early return of -1 also reports no success.
    success = false;
    if (currentCell == nullptr || currentCell->backgroundScript == nullptr || _Game == nullptr) return -1;
    platform::GameObject* view = currentCell->backgroundScript->gameObject();
    bool firstFrame = true;
    if (_Game->gameplayMode == Game::TUTORIAL) return _Game->TutGamePlay(view, success, firstFrame, forceTap);
    return _Game->NormalGamePlay(view, success, firstFrame, forceTap);
}

void CursorCellControl::TapSwipe_performed() {
    if (!MayPress() || _CursorCell == nullptr) return;
    // A second press ends the trace. The flag is then off, so the release that follows finds
    // nothing to end in TapSwipe_canceled.
    if (_CursorCell->IsSwiping()) {
        CancelSwipe();
        return;
    }
    bool success = false;
    const int result = PressCell(false, success);
    // The result alone is not enough: a 1 or 0 without success falls through to the failed
    // reaction.
    if (result == 1 && success) {
        _CursorCell->SetIsSwiping(true);
        // The line runs from the trace to the cursor, as it runs to a finger.
        if (_XLine != nullptr) _XLine->follow = &transform();
    } else if (result == 0 && success) {
        _CursorCell->CellTap();
    } else {
        _CursorCell->SwipeFailed();
    }
}

void CursorCellControl::TapSwipe_canceled() {
    // Asks MayMove rather than MayPress, so a shuffle does not keep the release from ending the
    // trace.
    if (!MayMove() || _CursorCell == nullptr || !_CursorCell->IsSwiping()) return;
    CancelSwipe();
}

void CursorCellControl::CancelSwipe() {
    if (_Game != nullptr) _Game->ResetGameInput();
    if (_ShapeSwipe != nullptr) {
        bool found = false;
        // Ending a trace also has its shape checked, whether by release or second press. The
        // answer in found is not needed here.
        _ShapeSwipe->CheckShapeMatch(found);
    }
    if (_CursorCell != nullptr) _CursorCell->SetIsSwiping(false);
    if (InTutorial()) {
        // The prompts go away at once and return after the routine's delay, for the cell the
        // cursor is on by then.
        ShowPrompt({});
        StartRoutine(PromptAgainAfterTrace());
    }
}

void CursorCellControl::QuickThrow_performed() {
    // The select press's guards: no throw in a shuffle, before the round is ready or at its end.
    if (!MayPress() || currentCell == nullptr || _XManager->GetTopCell(currentCell->column) == nullptr) return;
    bool success = false;
    PressCell(true, success);
    if (success && _CursorCell != nullptr) _CursorCell->CellTap();
}

void CursorCellControl::ShowController(bool inUse) {
    // The listeners may fire on every input, so the animator is touched only when the value
    // changes.
    if (_CursorCell != nullptr && _CursorCell->HasGamePad() != inUse) _CursorCell->SetHasGamePad(inUse);
}

void CursorCellControl::SetActiveState() {
    // On a desktop the keyboard is always there: only a gamepad brings the cursor up unasked.
    ShowController(!platform::InputSystem::Current().gamepads().empty());
}

void CursorCellControl::KeyboardActive_performed() { ShowController(true); }

// Only the view is hidden. The current cell stays, so the next key or gamepad input shows the
// cursor where it was.
void CursorCellControl::MouseActive_performed() { ShowController(false); }
