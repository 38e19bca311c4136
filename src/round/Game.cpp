/*
 * Carries a level from its start through board input to its end sequence. MStart, MContinue or
 * MReset set up the round and allow input, but MUpdate also waits for RoundReady, which
 * ReadyFromXMan sets. A press is looked up once, mapped from its view object to a grid cell, and
 * becomes a throw through TapLogic or a trace through StartShapeSwiping; firstRay marks a press
 * not yet used. EndProcess and EndProcessRestart close input, animate the board away and then end
 * the level on it.
 */
#include "round/Game.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "board/GridCell.h"
#include "board/LevelStat.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "platform/core/Log.h"
#include "platform/input/PointerSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "progress/GameManager.h"
#include "progress/StatsBase.h"
#include "progress/WorldManager.h"
#include "round/Analytics.h"
#include "round/AnimationPace.h"
#include "round/CannonFire.h"
#include "round/Goal.h"
#include "round/RoundManager.h"
#include "round/RoundPointer.h"
#include "round/Score.h"
#include "round/ShapeManager.h"
#include "round/ShapeSwipe.h"
#include "round/TutorialHighlight.h"
#include "round/XLine.h"

platform::WorldLocal<Game*> Game::instance;
platform::WorldLocal<float> Game::widthPerc;
platform::WorldLocal<float> Game::heightPerc;

namespace {

platform::Vec3 ViewPosition(const GridCell* cell) {
    return cell->background != nullptr ? cell->background->position() : cell->cellPosition;
}

bool IsTutorialLevel(const RoundManager* rm, const char* level) {
    return rm != nullptr && rm->WorldID() == "0" && rm->LevelID() == level;
}

}  // namespace

void Game::Awake() {
    if (instance == nullptr) instance = this;
    if (_GameManager == nullptr) _GameManager = gameObject()->GetComponent<GameManager>();
}

void Game::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool Game::IsPaused() const { return _GameManager != nullptr && _GameManager->isPaused; }

void Game::MStart() {
    auto& pointer = world().Get<platform::PointerSystem>();
    // One percent of the screen size: a width of 1080 gives 10.8.
    widthPerc = static_cast<float>(pointer.screenWidth()) / 100.0f;
    heightPerc = static_cast<float>(pointer.screenHeight()) / 100.0f;
    gameMenuBtnHidden = false;
    if (_RM != nullptr) _RM->MStart();
    StatsBase::IncreaseLevelCount();
    if (_RM != nullptr) _RM->StartLevel();
    SetTutorialMode();
    audio::SoundController::Instance().BinauralBeginGame();
    if (_XManScript != nullptr) _XManScript->MStart();
    if (_ShapeManScript != nullptr) _ShapeManScript->MStart();
    if (_Score != nullptr) _Score->MStart();
    if (_GameManager != nullptr) {
        _GameManager->Begin();
        _GameManager->MenuUnPauseGame();
    }
    gameInputMode = PLAYERINPUT;
}

// Starts a further level in a running scene: unlike MStart it leaves the round manager's and the
// score's own MStart and the screen measures alone.
void Game::MContinue() {
    StatsBase::IncreaseLevelCount();
    if (_RM != nullptr) _RM->StartLevel();
    SetTutorialMode();
    if (_XManScript != nullptr) _XManScript->MStart();
    if (_ShapeManScript != nullptr) _ShapeManScript->MStart();
    if (_GameManager != nullptr) _GameManager->Begin();
    audio::SoundController::Instance().BinauralBeginGame();
    gameInputMode = PLAYERINPUT;
    gameMenuBtnHidden = false;
}

void Game::MReset() {
    SetTutorialMode();
    if (_RM != nullptr) _RM->StartRoundReset();
    if (_XManScript != nullptr) _XManScript->MStart();
    StatsBase::IncreaseLevelCount();
    if (_ShapeManScript != nullptr) _ShapeManScript->MStart();
    gameInputMode = PLAYERINPUT;
    if (_GameManager != nullptr) _GameManager->MenuUnPauseGame();
    gameMenuBtnHidden = true;
}

void Game::MUpdate() {
    // A release that happens while input is closed is not lost: rayCasted stays set, and
    // NormalInput resets the press the next time it runs without one.
    if (gameInputMode != PLAYERINPUT || !RoundReady) return;
    if (_XManScript != nullptr && _XManScript->Shuffling()) return;
    NormalInput();
    if (_XManScript != nullptr) _XManScript->MUpdate();
}

void Game::NormalInput() {
    const bool pressed = RoundPointer::Pressed(world());
    // One lookup per press: rayCasted blocks further ones until release, so dragging onto another
    // cell does not change _TouchedObject.
    if (pressed && !rayCasted) {
        _TouchedObject = FindObject();
        rayCasted = true;
        firstRay = true;
    } else if (!pressed && rayCasted) {
        ResetGameInput();
    }
    UpdateTouchedObjects();
}

void Game::UpdateTouchedObjects() {
    if (_TouchedObject == nullptr) return;
    bool success = false;
    if (gameplayMode == TUTORIAL) {
        // firstRay goes in by reference, so the handler can mark the press as used and later
        // frames of the same hold do nothing. Other gameplay modes ignore the press.
        TutGamePlay(_TouchedObject, success, firstRay, false);
    } else if (gameplayMode == NORMAL) {
        NormalGamePlay(_TouchedObject, success, firstRay, false);
    }
}

platform::GameObject* Game::FindObject() {
    hit = RoundPointer::ColliderUnder(world());
    return hit != nullptr ? hit->gameObject() : nullptr;
}

void Game::ResetGameInput() {
    rayCasted = false;
    if (_Goal != nullptr) _Goal->CloseEyes();
    _TouchedObject = nullptr;
    firstRay = false;
    shapeSwiping = false;
}

namespace {
GridCell* CellOfView(platform::GameObject* object) {
    if (object == nullptr || !object->CompareTag("XB")) return nullptr;
    auto* background = object->GetComponent<XBackground>();
    return background != nullptr ? background->gridCell : nullptr;
}

// FirstCells holds the candidates for the next drop; null means the column has none, and TapLogic
// then refuses the throw.
GridCell* NextDropCellOfColumn(XManager* xm, int column) {
    for (GridCell* cell : xm->FirstCells) {
        if (cell != nullptr && cell->column == column) return cell;
    }
    return nullptr;
}

bool BelongsToBoard(XManager* xm, GridCell* cell) {
    return std::find(xm->gridCell.begin(), xm->gridCell.end(), cell) != xm->gridCell.end();
}
}  // namespace

// Throws at the column, not the pressed cell: the target is the column's entry in FirstCells. A
// tutorial throw skips the checks on cell state and sliding columns. True means a shot was
// requested, even if the cannon was not ready.
bool Game::TapLogic(GridCell* cell, bool tutorial) {
    if (_XManScript == nullptr || _CFire == nullptr || cell == nullptr || !BelongsToBoard(_XManScript, cell))
        return false;
    if (!tutorial && !XManager::IsNonTrappedSeedCell(cell->gridState)) return false;
    GridCell* target = NextDropCellOfColumn(_XManScript, cell->column);
    if (target == nullptr) return false;
    const auto& sliding = _XManScript->ColsActiveInSliding;
    if (!tutorial && std::find(sliding.begin(), sliding.end(), cell->column) != sliding.end()) return false;
    // Readiness only decides the feedback and the tutorial step; the target is set and ReadyShot
    // called in both cases, target first so that the shot has it.
    if (_CFire->IsReady()) {
        _XManScript->NonUsedCellFeedback(cell);
        if (tutorial && _TutHL != nullptr) _TutHL->TappedComplete();
    }
    _CFire->targetGridCell = target;
    _CFire->ReadyShot(false);
    return true;
}

// Returns 0 for a throw, 1 for a started trace and -1 for neither. An empty cell means a throw, a
// filled one a trace unless forceTap turns it into a throw. success is true exactly when the
// result is not -1.
int Game::NormalGamePlay(platform::GameObject* selectedObject, bool& success, bool& fRay, bool forceTap) {
    success = false;
    if (!fRay) return -1;
    GridCell* cell = CellOfView(selectedObject);
    if (cell == nullptr) return -1;
    if (cell->_X_ == nullptr || forceTap) {
        fRay = false;
        if (!TapLogic(cell, false)) return -1;
        success = true;
        return 0;
    }
    // StartShapeSwiping clears firstRay itself, so this branch leaves fRay alone; a refused trace
    // uses up the press below.
    if (StartShapeSwiping(cell->_X_)) {
        success = true;
        return 1;
    }
    fRay = false;
    return -1;
}

int Game::TutGamePlay(platform::GameObject* selectedObject, bool& success, bool& fRay, bool forceTap) {
    success = false;
    if (!fRay) return -1;
    GridCell* cell = CellOfView(selectedObject);
    if (cell == nullptr) return -1;
    int result = -1;
    // Without a highlighter the step counts as User, which allows tracing from a filled cell but
    // no throw.
    const auto input = _TutHL != nullptr ? _TutHL->GetCurrentTutInput() : TutorialHighlight::User;
    if (cell->_X_ != nullptr && !forceTap) {
        // A Swipe step accepts just the cells CheckCellLocations approves; a Tap step accepts no
        // trace.
        const bool mayStart =
            input == TutorialHighlight::User || (input == TutorialHighlight::Swipe && _TutHL != nullptr &&
                                                 _TutHL->CheckCellLocations(cell->row, cell->column));
        if (mayStart && StartShapeSwiping(cell->_X_)) {
            success = true;
            result = 1;
        }
    } else if (input == TutorialHighlight::Tap && _TutHL != nullptr && cell->column == _TutHL->currentTapColumn()) {
        if (TapLogic(cell, true)) {
            success = true;
            result = 0;
        }
    }
    fRay = false;
    return result;
}

bool Game::StartShapeSwiping(X* xSCRIPT) {
    if (xSCRIPT == nullptr || xSCRIPT->Cell == nullptr || xSCRIPT->isBelowSlide) return false;
    firstRay = false;
    shapeSwiping = true;
    if (_ShapeManScript != nullptr) _ShapeManScript->shapeColour = xSCRIPT->colourX;
    if (_Goal != nullptr) _Goal->OpenEyes(xSCRIPT->colourX);
    if (_ShapeSwipe != nullptr) {
        _ShapeSwipe->firstX = xSCRIPT;
        xSCRIPT->OpenEyes();
        _ShapeSwipe->AddCombination(xSCRIPT->Cell);
    } else {
        xSCRIPT->OpenEyes();
    }
    if (_XLine != nullptr) _XLine->StartLine(ViewPosition(xSCRIPT->Cell), xSCRIPT->colourX);
    return true;
}

void Game::SetGameplayNormal() { gameplayMode = NORMAL; }

void Game::SetTutorialMode() {
    const bool level0 = IsTutorialLevel(_RM, "0");
    const bool level1 = IsTutorialLevel(_RM, "1");
    // Other levels return with the mode untouched; ReadyFromXMan is what sets them to NORMAL.
    if (!level0 && !level1) return;
    tutorialLevel = level1;
    PlayTutorialMode = true;
    gameplayMode = TUTORIAL;
    shapeSwiping = true;  // the menu stays closed until the first release
}

platform::Routine Game::ReadyFromXMan() {
    if (IsTutorialLevel(_RM, "0") || IsTutorialLevel(_RM, "1")) {
        SetTutorialMode();
        // RoundReady is set after this wait, so the tutorial's setup finishes before input is
        // opened.
        if (_TutHL != nullptr) co_await _TutHL->MStart();
    } else {
        SetGameplayNormal();
    }
    RoundReady = true;
}

void Game::EndTutorial(bool endingCompleted) {
    // PlayTutorialMode is cleared below, so a repeated call ends here and the ending runs once.
    if (!PlayTutorialMode) return;
    gameplayMode = NORMAL;
    PlayTutorialMode = false;
    if (!endingCompleted) return;
    // Level 0 ends with EndTutorialAction; level 1, where tutorialLevel is true, ends with the
    // goal's text.
    if (!tutorialLevel) {
        if (EndTutorialAction) EndTutorialAction();
    } else if (_Goal != nullptr) {
        _Goal->ShowText();
    }
}

void Game::TutorialHighlightComplete() {
    if (_TutHL != nullptr) _TutHL->SwipeComplete();
}

// won picks the ending; for a round not won, menu leaves out the failure event and the guide
// animation.
platform::Routine Game::EndProcess(bool won, bool menu) {
    audio::SoundController::Instance().BinauralEndGame();
    if (_XManScript != nullptr) _XManScript->EndLevelBegin();
    // Input closes before the first wait, as frames keep running while the board animates.
    gameInputMode = PAUSED;
    EndProcessing = true;
    // The tutorial's steps would open input again once they are set up.
    if (_TutHL != nullptr) _TutHL->StopSteps();
    if (_ShapeSwipe != nullptr) _ShapeSwipe->ResetShapeSwipping(false);
    StatsBase::EndOfLevelSave();
    if (_XManScript != nullptr) {
        // Each wait lets one animation finish before the next, and EndLevel comes after both so
        // that the board is still there to animate.
        co_await _XManScript->StartRoutine(_XManScript->AnimateXOut(true));
        co_await _XManScript->StartRoutine(_XManScript->AnimateCells(false));
        co_await PacedWait(world(), 0.05f);
        _XManScript->EndLevel();
    }
    const int actual = _RM != nullptr ? _RM->ActualLevelID() : 0;
    if (won) {
        co_await PacedWait(world(), 1.0f);
        PutSceneInMenu();
        if (actual != 64) audio::SoundController::Instance().PlayNewSound(audio::Music::Quiet);
        audio::SoundController::Instance().PlayWorldSound();
    } else {
        if (PlayTutorialMode && _TutHL != nullptr) _TutHL->StartEnd(false);
        if (!menu) Analytics::CustomEvent(Analytics::Event::GameFailure03, {{"level", actual}});
        PutSceneInMenu();
        audio::SoundController::Instance().PlayNewSound(audio::Music::Quiet);
        audio::SoundController::Instance().PlayWorldSound();
        if (!menu && WorldManager::instance != nullptr) WorldManager::instance->SetUIGuideProgAnim(2);
        audio::SoundController::Instance().PlayNewSound(audio::Effect::LevelEnd);
    }
    gameMenuBtnHidden = true;
    EndProcessing = false;
    co_await platform::NextFrame();
}

// Like EndProcess, but goes to no menu and reports no result. Its wait of 0.1 seconds does not go
// through PacedWait, and input stays PAUSED until a start method such as MReset opens it.
platform::Routine Game::EndProcessRestart(bool) {
    audio::SoundController::Instance().BinauralEndGame();
    if (_XManScript != nullptr) _XManScript->EndLevelBegin();
    gameInputMode = PAUSED;
    EndProcessing = true;
    if (_ShapeSwipe != nullptr) _ShapeSwipe->ResetShapeSwipping(false);
    StatsBase::EndOfLevelSave();
    if (PlayTutorialMode && _TutHL != nullptr) _TutHL->StartEnd(false);
    if (_XManScript != nullptr) {
        co_await _XManScript->StartRoutine(_XManScript->AnimateXOut(false));
        co_await _XManScript->StartRoutine(_XManScript->AnimateCells(false));
        co_await platform::Seconds{0.1f};
        _XManScript->EndLevel();
    }
    EndProcessing = false;
    co_await platform::NextFrame();
}

void Game::PutSceneInMenu() {
    if (_GameManager != nullptr) {
        _GameManager->SetGameState(GameManager::PAUSING);
        _GameManager->SetMenuState(GameManager::INMENU);
    }
    gameInputMode = PAUSED;
}

void Game::RestartLvlClicked() {
    if (_RM != nullptr) _RM->StartRoutine(_RM->MenuRestartLevel(false));
}

void Game::BackToMainMenu() {
    if (_RM != nullptr) _RM->BackToMainMenu();
}

void Game::SwitchX(X* x) {
    shapeSwiping = true;
    // The press is marked as used so that holding it starts no throw or trace on top of the swap.
    firstRay = false;
    if (_ShapeSwipe != nullptr) _ShapeSwipe->AddSwapCell(x);
}
