/*
 * Drives a level from its record to its end. DefineFirstRounds stores the record and callbacks,
 * StartLevel clears the old result, and SetRoundValues sets up the moves counter and statues. A
 * round ends in LevelComplete, LevelFailed or MenuRestartLevel, coroutines that close the round,
 * wait for Game's end process, then reset the shared state. The first two report through
 * CompleteAction, while a restart begins the game again through GameMode. isInEndProcess is true
 * while such a sequence runs to its end.
 */
#include "round/RoundManager.h"

#include "audio/SoundController.h"
#include "board/LevelStat.h"
#include "board/ShuffleManager.h"
#include "board/XManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/GameMode.h"
#include "progress/LevelProgress.h"
#include "progress/TamoInGame.h"
#include "progress/TamoInWorld.h"
#include "round/Analytics.h"
#include "round/AnimationPace.h"
#include "round/FlowerStarManager.h"
#include "round/Game.h"
#include "round/Goal.h"
#include "round/RoundManagerChecks.h"
#include "round/ShapeManager.h"
#include "round/Tamo_Points.h"
#include "round/UISwipeCounter.h"

platform::WorldLocal<RoundManager*> RoundManager::instance;

void RoundManager::Awake() {
    instance = this;
    if (_RMC == nullptr) _RMC = gameObject()->GetComponent<RoundManagerChecks>();
}

void RoundManager::OnDestroy() {
    // Cleared only if it still points here, so a manager that has since taken over stays
    // registered.
    if (instance == this) instance = nullptr;
}

void RoundManager::Update() {
    // The clock runs only while the round is ready, so intros and end sequences don't count as
    // playing time.
    if (_Game != nullptr && _Game->RoundReady) timeTaken += world().clock().deltaTime;
}

// In world 0, level 1 is always a tutorial and level 0 only when Game asks for it. With no level
// chosen, WorldID gives "-1" and the answer is false.
bool RoundManager::tutorialMode() const {
    if (WorldID() != "0") return false;
    if (LevelID() == "1") return true;
    return LevelID() == "0" && _Game != nullptr && _Game->PlayTutorialMode;
}

std::string RoundManager::LevelID() const { return chosenLevel ? std::to_string(chosenLevel->levelID) : "-1"; }
std::string RoundManager::WorldID() const { return chosenLevel ? std::to_string(chosenLevel->worldID) : "-1"; }
int RoundManager::ActualLevelID() const { return chosenLevel ? chosenLevel->actualLvlID : 0; }

// Takes a position in availableColours, not a colour number. With colours {1, 3}, position 1 gives
// 3 and position 5 falls back to the first, 1. An empty list gives 0.
int RoundManager::GetColour(int v) const {
    if (v < 0 || v >= static_cast<int>(availableColours.size()))
        return availableColours.empty() ? 0 : availableColours.front();
    return availableColours[static_cast<std::size_t>(v)];
}

// The cast gives null when the slot is empty or holds another type, so callers test the result
// before using it.
TamoInGame* RoundManager::InGameTamo() const { return dynamic_cast<TamoInGame*>(_Tamo[1]); }
TamoInWorld* RoundManager::WorldTamo() const { return dynamic_cast<TamoInWorld*>(_Tamo[0]); }

bool RoundManager::IsSettled() const {
    // Tested first because the end sequences set RoundReady to false, which would make an ended
    // round look unsettled.
    if (won || lost) return true;
    if (_Game == nullptr || !_Game->RoundReady || _Game->gameInputMode != Game::PLAYERINPUT) return false;
    return !world().activity().Busy();
}

// XManager gets the same record, so the two don't work on different levels. The callbacks are kept
// and called later, so whatever they refer to must still exist when the level ends.
void RoundManager::DefineFirstRounds(LevelStat* lvl, std::function<void(bool, int, bool)> completeAction,
                                     std::function<void(int)> levelStateSave) {
    chosenLevel = lvl;
    CompleteAction = std::move(completeAction);
    LevelStateSave = std::move(levelStateSave);
    if (_XManager != nullptr) _XManager->chosenLevel = lvl;
    DefineStats();
}

// Rebuilt from scratch in ascending order, so calling it again leaves no duplicates.
void RoundManager::DefineStats() {
    availableColours.clear();
    if (chosenLevel == nullptr) return;
    for (int i = 0; i < 4; ++i) {
        if (chosenLevel->hasColor(i)) availableColours.push_back(i);
    }
}

void RoundManager::MStart() {
    FlowerStarManager* fsm = _FlowerStarManager != nullptr ? _FlowerStarManager : FlowerStarManager::instance;
    if (fsm != nullptr) fsm->MStart([this](int i) { AddStar(i); });
    // Finishing the first tutorial wins its level.
    if (_Game != nullptr) _Game->SetAutoWin([this] { EndTutorial(); });
}

void RoundManager::StartLevel() {
    if (_Game != nullptr) _Game->gameInputMode = Game::NEWROUNDPROCESS;
    won = false;
    lost = false;
    completeStarted = false;
    GameMode* mode = _GameMode != nullptr ? _GameMode : GameMode::instance;
    if (mode != nullptr) mode->PassLevel();
}

void RoundManager::ShowStatues() {
    if (_ShapeManager != nullptr) _ShapeManager->RoundReset();
    if (chosenLevel == nullptr || chosenLevel->rounds.empty()) return;
    // currentRound must be a valid index into rounds; the test above rules out an empty list.
    const auto& round = chosenLevel->rounds[static_cast<std::size_t>(currentRound)];
    if (_RMC != nullptr && _RMC->_SwipeCounter != nullptr) _RMC->_SwipeCounter->SetCounter(round.swipeCount);
    if (_Goal == nullptr) return;
    for (int goal : {0, 3, 2, 1}) {
        _Goal->ObjShow(goal, round.colourTarget(goal), chosenLevel->hasColor(goal), round.GetIsInIce(goal));
    }
    _Goal->ArrangeStatues();
}

void RoundManager::SetRoundValues() {
    collectedStars.clear();
    ShowStatues();
    Analytics::CustomEvent(Analytics::Event::StartLevel, {{"level", chosenLevel ? chosenLevel->levelID : 0},
                                                          {"world", chosenLevel ? chosenLevel->worldID : 0},
                                                          {"level_iD", ActualLevelID()}});
}

// 0 or 1 readies that girl, -1 readies both, and other values do nothing.
void RoundManager::ReadyTamo(int tamo) {
    const int world = chosenLevel ? chosenLevel->worldID : 0;
    const int level = chosenLevel ? chosenLevel->levelID : 0;
    auto start = [&](int i) {
        if (_Tamo[i] != nullptr) _Tamo[i]->StartInGame(world, level);
    };
    if (tamo == 0 || tamo == 1) {
        start(tamo);
    } else if (tamo == -1) {
        start(0);
        start(1);
    }
}

void RoundManager::OpenEyesToGame() {
    if (TamoInGame* girl = InGameTamo()) girl->EyesOpen();
}

void RoundManager::ShowTutorialTamo() {
    if (TamoInGame* girl = InGameTamo()) {
        girl->SetTutorial(chosenLevel ? chosenLevel->worldID : 0, chosenLevel ? chosenLevel->levelID : 0);
    }
}

namespace {
// Accepts a missing girl or animator, so the end sequences can call it without tests of their own.
void SetGirlBool(TAMO* girl, const char* name, bool value) {
    if (girl != nullptr && girl->_Anim != nullptr) girl->_Anim->SetBool(name, value);
}
}  // namespace

// Runs the win sequence. The result and progress are stored before the first wait, so they don't
// depend on the animations finishing. The statues, the girls and the round are then handled in
// timed steps, and CompleteAction is called near the end, after RoundReset.
platform::Routine RoundManager::LevelComplete(bool saveAnalytics) {
    isInEndProcess = true;
    won = true;
    completeStarted = true;
    if (LevelStateSave) LevelStateSave(chosenLevel ? chosenLevel->levelID : 0);
    SaveCompletedLevel();
    // Level 64 has its own ending: the theme starts here, and the world-map girl's win call
    // further down is skipped.
    if (ActualLevelID() == 64) {
        audio::SoundController::Instance().PlayNewSound(audio::Music::Quiet);
        audio::SoundController::Instance().PlayEndingTheme();
    }
    // Must come before RoundReset, which sets timeTaken back to 0.
    if (saveAnalytics) SaveAnalytics(true);
    if (_Game != nullptr) {
        _Game->RoundReady = false;
        _Game->gameInputMode = Game::NEWROUNDPROCESS;
    }
    SetGirlBool(_Tamo[1], "eyesTempClose", true);
    SetGirlBool(_Tamo[1], "rewardSequence", true);
    // Levels 0 and 1 of world 0 give no reward for moves left. Level 2 of world 0 does, and so
    // does level 0 of world 1.
    if (chosenLevel != nullptr && (chosenLevel->levelID > 1 || chosenLevel->worldID > 0) && _XManager != nullptr) {
        const int movesLeft = _RMC != nullptr ? _RMC->swipeCount() : 0;
        co_await _XManager->StartRoutine(_XManager->DoRoundReward(movesLeft));
    }
    co_await PacedWait(world(), 1.1f);
    if (_Game != nullptr) co_await _Game->StartRoutine(_Game->EndProcess(true, false));
    ResetStatues();
    if (TamoInWorld* mapGirl = WorldTamo()) mapGirl->ShowAllFlowers();
    co_await PacedWait(world(), 0.2f);
    SetTamoWin(1);
    co_await PacedWait(world(), 0.3f);
    SetGirlBool(_Tamo[1], "rewardSequence", false);
    if (TamoInWorld* mapGirl = WorldTamo()) mapGirl->StartRoutine(mapGirl->Flower_Display());
    if (ActualLevelID() != 64) SetTamoWin(0);
    co_await PacedWait(world(), 0.3f);
    RoundReset();
    if (CompleteAction) CompleteAction(true, chosenLevel ? chosenLevel->levelID : 0, false);
    isInEndProcess = false;
}

// Serves both a lost round and a quit to the menu. With menu true, lost stays unset, the LevelLost
// sound is left out, and the girls get ToMenu instead of Lost.
platform::Routine RoundManager::LevelFailed(bool saveAnalytics, bool menu, bool) {
    if (_Game != nullptr) _Game->gameInputMode = Game::PAUSED;
    SetGirlBool(_Tamo[1], "eyesTempClose", true);
    isInEndProcess = true;
    if (!menu) lost = true;
    if (_Game != nullptr) {
        _Game->RoundReady = false;
        // Must come before EndProcess is started on the same Game below, or it would stop that
        // routine too.
        _Game->StopAllRoutines();
    }
    audio::SoundController::Instance().PlayNewSound(audio::Effect::LevelFailed);
    if (saveAnalytics) SaveAnalytics(false);
    float t = 0;
    if (_TamoPoints != nullptr) _TamoPoints->LevelFailed(t);
    if (_Game != nullptr) co_await _Game->StartRoutine(_Game->EndProcess(false, menu));
    ResetStatues();
    co_await PacedWait(world(), 0.2f);
    RemoveTamo(menu, 1);
    co_await PacedWait(world(), 0.1f * t);
    co_await PacedWait(world(), 0.5f);
    if (!menu) audio::SoundController::Instance().PlayNewSound(audio::Effect::LevelLost);
    RemoveTamo(menu, 0);
    co_await PacedWait(world(), 0.5f);
    RoundReset();
    if (CompleteAction) CompleteAction(false, chosenLevel ? chosenLevel->levelID : 0, menu);
    isInEndProcess = false;
}

// Sets neither won nor lost and doesn't call CompleteAction, because the level goes on. The round
// and statues are reset and isInEndProcess is cleared before BeginGame, so the new round doesn't
// start inside the old end sequence.
platform::Routine RoundManager::MenuRestartLevel(bool fromAd) {
    isInEndProcess = true;
    if (_Game != nullptr) {
        _Game->RoundReady = false;
        _Game->StopAllRoutines();
    }
    FromRestart = true;
    SetGirlBool(_Tamo[1], "eyesTempClose", true);
    Analytics::CustomEvent(Analytics::Event::RestartLevel, {{"level", chosenLevel ? chosenLevel->levelID : 0},
                                                            {"world", chosenLevel ? chosenLevel->worldID : 0},
                                                            {"level_iD", ActualLevelID()}});
    if (_Game != nullptr) co_await _Game->StartRoutine(_Game->EndProcessRestart(fromAd));
    if (_TamoPoints != nullptr) _TamoPoints->LevelReset();
    RoundReset();
    ResetStatues();
    co_await platform::Seconds{0.2f};
    isInEndProcess = false;
    GameMode* mode = _GameMode != nullptr ? _GameMode : GameMode::instance;
    if (mode != nullptr) mode->BeginGame();
    co_await platform::NextFrame();
}

// Quitting sends no failure analytics, while AutoLoseRound below does and counts as a real loss.
void RoundManager::BackToMainMenu() { StartRoutine(LevelFailed(false, true)); }
void RoundManager::AutoLoseRound() { StartRoutine(LevelFailed(true, false)); }

void RoundManager::StartRoundReset() {
    // Has to come first: it drops a delayed setup left from an earlier call, and placed later it
    // would stop the one started below.
    StopAllRoutines();
    if (_Game != nullptr) _Game->gameInputMode = Game::NEWROUNDPROCESS;
    GameMode* mode = _GameMode != nullptr ? _GameMode : GameMode::instance;
    if (mode != nullptr) mode->PassLevel();
    if (_Game != nullptr) _Game->RoundReady = false;
    StartRoutine(DelayedSetRoundValues());
    RoundReset();
}

platform::Routine RoundManager::DelayedSetRoundValues() {
    co_await platform::Seconds{2.0f};
    // Calls ShowStatues rather than SetRoundValues, so no second StartLevel event is sent for the
    // same level.
    ShowStatues();
}

// Leaves collectedStars alone; that list is emptied in SetRoundValues.
void RoundManager::RoundReset() {
    FlowerStarManager* fsm = _FlowerStarManager != nullptr ? _FlowerStarManager : FlowerStarManager::instance;
    if (fsm != nullptr) fsm->ResetLevel();
    if (_ShapeManager != nullptr) _ShapeManager->RoundReset();
    if (_TamoPoints != nullptr) _TamoPoints->LevelReset();
    timeTaken = 0;
}

void RoundManager::ResetStatues() {
    if (_RMC != nullptr) _RMC->ResetLevelStats();
    // The statues keep their place while Game is still in its end process; otherwise they leave
    // without a wait.
    if ((_Game == nullptr || !_Game->EndProcessing) && _Goal != nullptr) _Goal->ResetLevel(0);
}

// Wins the level by finishing the registered statues one after another. With four actions the
// delays are 0, 0.36, 0.72 and 1.08 seconds. GoalCounter's AutoWin sets its completion flags at
// once, so they are already true when CheckAchievedLevel runs, though later statues are still
// waiting to animate.
void RoundManager::EndTutorial() {
    if (autoWin) autoWin();
    float delay = 0;
    for (auto& action : winActions) {
        action(delay);
        delay += 0.36f;
    }
    Analytics::CustomEvent(Analytics::Event::TutorialComplete, {{"level", chosenLevel ? chosenLevel->levelID : 0},
                                                                {"world", chosenLevel ? chosenLevel->worldID : 0},
                                                                {"timeTaken", timeTaken},
                                                                {"level_iD", ActualLevelID()}});
    if (_RMC != nullptr) _RMC->CheckAchievedLevel(true);
}

void RoundManager::AddStar(int i) {
    collectedStars.push_back(i);
    // The size is read after the push, so stars one and two play Star, and the third and later
    // ones play ThirdStar.
    audio::SoundController::Instance().PlayNewSound(collectedStars.size() < 3 ? audio::Effect::Star
                                                                              : audio::Effect::ThirdStar);
}

// A win sends time, shuffles and swipes. A loss adds what was left of the four colours and the
// bubbles. Managers that aren't set count as 0, so the event still goes out.
void RoundManager::SaveAnalytics(bool win) {
    const int level = chosenLevel ? chosenLevel->levelID : 0;
    const int worldId = chosenLevel ? chosenLevel->worldID : 0;
    const int shuffles =
        _XManager != nullptr && _XManager->_ShuffleMan != nullptr ? _XManager->_ShuffleMan->numberOfShuffles : 0;
    const int captures = _XManager != nullptr ? _XManager->numberOfSwipes : 0;
    if (win) {
        Analytics::CustomEvent(Analytics::Event::LevelWin, {{"level", level},
                                                            {"world", worldId},
                                                            {"level_iD", ActualLevelID()},
                                                            {"time-taken", timeTaken},
                                                            {"shuffles", shuffles},
                                                            {"NumberOfSwipes", captures}});
        return;
    }
    auto remaining = [this](int goal) { return _Goal != nullptr ? _Goal->GetRemainingGoals(goal) : 0; };
    const int bubblesLeft = _RMC != nullptr ? _RMC->NumberOfBubblesToPop() - _RMC->NumberOfBubblesPopped : 0;
    Analytics::CustomEvent(Analytics::Event::LevelFailed, {{"level", level},
                                                           {"world", worldId},
                                                           {"level_iD", ActualLevelID()},
                                                           {"time-taken", timeTaken},
                                                           {"col-one", remaining(0)},
                                                           {"col-two", remaining(1)},
                                                           {"col-three", remaining(2)},
                                                           {"col-four", remaining(3)},
                                                           {"shuffles", shuffles},
                                                           {"NumberOfBubblesLeft", bubblesLeft},
                                                           {"NumberOfSwipes", captures}});
}

void RoundManager::SaveCompletedLevel() {
    if (chosenLevel == nullptr) return;
    // Nothing is saved when For finds no progress record for the level.
    if (LevelProgress* progress = LevelProgress::For(*chosenLevel)) progress->SaveCompletedLevel(collectedStars);
}

void RoundManager::SetTamoWin(int tamoi) {
    if (tamoi >= 0 && tamoi < 2 && _Tamo[tamoi] != nullptr) _Tamo[tamoi]->Won();
}

// Slots other than 0 and 1, and empty ones, are ignored, so a scene with only one girl can still
// run the end sequences.
void RoundManager::RemoveTamo(bool menu, int tamoi) {
    if (tamoi < 0 || tamoi >= 2 || _Tamo[tamoi] == nullptr) return;
    if (menu) {
        _Tamo[tamoi]->ToMenu();
    } else {
        _Tamo[tamoi]->Lost();
    }
}
