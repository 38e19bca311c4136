// The world map after a won level (its four sequences and the end of the game), the dreams of
// the level buttons, and deleting the save.
#include "board/LevelStat.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "progress/DreamParent.h"
#include "progress/GameLoad.h"
#include "progress/LevelMoodsManager.h"
#include "progress/LevelProgress.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/MapDream.h"
#include "progress/TamoInGame.h"
#include "progress/TamoInWorld.h"
#include "progress/UIGuideProgress.h"
#include "progress/World.h"
#include "progress/WorldBackButton.h"
#include "progress/WorldControllerSelection.h"
#include "progress/WorldManager.h"
#include "progress/WorldSelectionBTN.h"
#include "ui/GameGUI.h"

namespace {
constexpr const char* kBusy = "map sequence";
constexpr float kEndingDelay = 6.0f;
}  // namespace

// The hold is released before the null test, so a missing world cannot leave it in place; the
// routine takes its own.
void WorldManager::LevelCompleteAction(World* w) {
    levelEnding_.Release();
    if (w == nullptr) return;
    StartRoutine(LevelCompleteRoutine(w));
}

// Returns null for an index outside 0 to 7 and for an empty slot, so callers test the result and
// not the index. The same eight objects serve both views: Button(s) stands for level s of the
// opened world, Button(worldNum + 1) for the next world.
World* WorldManager::Button(int index) const {
    return index >= 0 && index < kWorldCount ? _Worlds[static_cast<std::size_t>(index)] : nullptr;
}

void WorldManager::SetGirlTrigger(const char* name) {
    if (_TAMO != nullptr && _TAMO->_Anim != nullptr) _TAMO->_Anim->SetTrigger(name);
}

void WorldManager::GuideBetweenLevels(int n) {
    if (_uiGuideProgress != nullptr) _uiGuideProgress->SetBetweenLevelsAnim(n);
}

void WorldManager::GuideFadeIn() {
    if (_uiGuideProgress != nullptr) _uiGuideProgress->DoFadeAnim(true);
}

void WorldManager::RingFromTo(int from, int to) {
    if (_WorldControllerSelection != nullptr) _WorldControllerSelection->AutoSetSelectionPosition(from, to);
}

// Takes a won level back to a usable map: unlocks or ends the game if the world is finished, plays
// a dream if one follows, returns to the level view, then picks a sequence. The hold lasts as long
// as the coroutine, so it covers the routines awaited inside it.
platform::Routine WorldManager::LevelCompleteRoutine(World* w) {
    platform::ActivityToken busy = world().activity().Hold(kBusy);
    if (_LevelMoodsManager != nullptr) _LevelMoodsManager->LevelEnd();
    allowInput = false;
    if (backButton != nullptr) backButton->Interactable(false);
    HideRing();
    const int s = selectedLevelNum;
    const LevelProgress* won = w->_LevelStatM != nullptr ? w->_LevelStatM->ProgressOf(s) : nullptr;
    const int flowers = won != nullptr ? won->numberOfStarsAchieved() : 0;
    // The world finished with this very win: a replay of a finished world unlocks nothing again.
    const bool finishedNow = w->WorldProgress() == 8 && progressBeforeLevel_ < 8;
    // With progress 7 before the level and 8 now, this block runs; with 8 before, it is skipped.
    // Worlds 0 to 6 open their successor, and the last world leads to the ending when level index
    // 7 was the one won.
    if (finishedNow) {
        if (w->worldNum < kWorldCount - 1) {
            if (World* next = Button(w->worldNum + 1)) {
                next->ActivateWorld();
                worldJustUnlocked = next->worldNum;
            }
        } else if (s == 7) {
            // The moods are told here as well, because the shared call below is reached only after
            // the ending's six seconds.
            if (_LevelMoodsManager != nullptr)
                _LevelMoodsManager->SetWorldLevelProgress(w->WorldProgress(), w->worldNum);
            co_await CompletedGameRoutine();
        }
    }
    if (_LevelMoodsManager != nullptr) _LevelMoodsManager->SetWorldLevelProgress(w->WorldProgress(), w->worldNum);
    if (_LevelMoodsManager != nullptr) {
        if (const MapDream* dream = _LevelMoodsManager->DreamAfterLevel(w->worldNum, s)) {
            co_await platform::Seconds{1.5f};
            co_await PlayDream(dream);
            co_await platform::Seconds{1.5f};
        }
    }
    RefreshButtons(WorldBtnMode::Level);
    LevelFinished(false, false);
    if (backButton != nullptr) backButton->Interactable(false);
    const LevelStat* next = w->_LevelStatM != nullptr ? w->_LevelStatM->Level(s + 1) : nullptr;
    // Levels count from 0. Winning level 3 while level 4 is unwon takes the first-win branch; with
    // level 4 already won, or absent, the replay branch. Winning level 7 to finish one of worlds 0
    // to 6 leads back to the worlds.
    if (s == 7 && finishedNow && w->worldNum < kWorldCount - 1) {
        co_await WorldFinishedSequence(w, flowers);
    } else if (s < 7 && next != nullptr && !next->levelAcheived) {
        co_await FirstWinSequence(flowers);
    } else if (s < 7) {
        co_await ReplaySequence(flowers);
    } else {
        // The last level won again, or won before the others: nothing to unlock.
        if (backButton != nullptr) backButton->ShowButton(WorldBtnMode::Level);
        SetMenuMode(WorldBtnMode::Level);
    }
    // A sequence returns early when a button is missing; input is given back here either way, or
    // the map would stay locked.
    if (backButton != nullptr) backButton->Interactable(true);
    allowInput = true;
}

platform::Routine WorldManager::WorldFinishedSequence(World* w, int flowers) {
    World* last = Button(7);
    World* next = Button(w->worldNum + 1);
    if (last == nullptr || next == nullptr) co_return;
    last->AfterLevelAcheived(false, true, flowers, false, false);
    GuideFadeIn();
    co_await platform::Seconds{0.4f};
    GuideBetweenLevels(7);
    co_await platform::Seconds{0.2f};
    last->JustCompleted();
    co_await platform::Seconds{0.5f};
    last->AfterLevelAcheived(true, true, flowers, false, false);
    GuideBetweenLevels(8);
    co_await platform::Seconds{2.5f};
    // Cleared first, since it is still true after an earlier finished world and the wait below
    // would then pass at once. ReturnToWorlds is started and not awaited because the two buttons
    // are set while it runs; selectedWorld is handed over before being cleared.
    backToWorlds_ = false;
    StartRoutine(ReturnToWorlds(false, selectedWorld, [this] { backToWorlds_ = true; }));
    selectedWorld = nullptr;
    next->ActivateTempUnlocked(false, true);
    // The third argument sets unlockedButWaiting, so LevelOpen draws this world with its lock
    // shown and its wreath hidden. The later call with check true brings the wreath and the
    // particles, and the one with achieved true removes the lock.
    if (w->_WorldBTN != nullptr) w->_WorldBTN->AfterLevelAcheived(false, false, true, false);
    co_await platform::Until{[this] { return backToWorlds_; }};
    next->ActivateTempUnlocked(false, false);
    co_await platform::Seconds{0.5f};
    RingFromTo(w->worldNum, next->worldNum);
    if (w->_WorldBTN != nullptr) w->_WorldBTN->AfterLevelAcheived(false, false, false, true);
    w->JustCompleted();
    SetGirlTrigger("worldUnlock");
    co_await platform::Seconds{0.5f};
    if (w->_WorldBTN != nullptr) w->_WorldBTN->AfterLevelAcheived(true, false, false, false);
    co_await platform::Seconds{0.2f};
    next->JustUnlocked();
    co_await platform::Seconds{1.55f};
    next->ActivateTempUnlocked(true, false);
    co_await platform::Seconds{0.3f};
    if (backButton != nullptr) backButton->ShowButton(WorldBtnMode::World);
    SetMenuMode(WorldBtnMode::World);
}

// The caller guarantees that s is below 7, so s + 1 is a valid index. The next button is first
// passed false and gets true 2.75 seconds later (0.3 + 0.2 + 0.5 + 0.2 + 1.55), once its
// JustUnlocked has had time to play.
platform::Routine WorldManager::FirstWinSequence(int flowers) {
    const int s = selectedLevelNum;
    World* won = Button(s);
    World* next = Button(s + 1);
    if (won == nullptr || next == nullptr) co_return;
    won->AfterLevelAcheived(false, true, flowers, false, false);
    next->ActivateTempUnlocked(false, false);
    GuideFadeIn();
    co_await platform::Seconds{0.3f};
    GuideBetweenLevels(s);
    co_await platform::Seconds{0.2f};
    won->JustCompleted();
    co_await platform::Seconds{0.5f};
    RingFromTo(s, s + 1);
    won->AfterLevelAcheived(true, true, flowers, false, false);
    // The guide was sent to s and now goes on to the world's progress: for level 2 won in order,
    // from 2 to 3.
    if (selectedWorld != nullptr) GuideBetweenLevels(selectedWorld->WorldProgress());
    co_await platform::Seconds{0.2f};
    next->JustUnlocked();
    co_await platform::Seconds{1.55f};
    next->ActivateTempUnlocked(true, false);
    if (backButton != nullptr) backButton->ShowButton(WorldBtnMode::Level);
    SetMenuMode(WorldBtnMode::Level);
}

platform::Routine WorldManager::ReplaySequence(int flowers) {
    const int s = selectedLevelNum;
    World* won = Button(s);
    if (won == nullptr) co_return;
    won->AfterLevelAcheived(false, true, flowers, false, false);
    GuideFadeIn();
    won->JustCompleted();
    co_await platform::NextFrame{};
    GuideBetweenLevels(s);
    co_await platform::Seconds{0.5f};
    RingFromTo(s, s);
    if (selectedWorld != nullptr) GuideBetweenLevels(selectedWorld->WorldProgress());
    won->AfterLevelAcheived(true, true, flowers, false, false);
    if (backButton != nullptr) backButton->ShowButton(WorldBtnMode::Level);
    SetMenuMode(WorldBtnMode::Level);
}

platform::Routine WorldManager::CompletedGameRoutine() {
    platform::ActivityToken busy = world().activity().Hold(kBusy);
    SetAnimTrigger("HideSlowly");
    GuideBetweenLevels(0);
    if (_LevelMoodsManager != nullptr) _LevelMoodsManager->StopStartSound();
    // Both settings are saved before the wait, so leaving the game during the ending still keeps
    // them.
    completedGame = true;
    TAMO::keepEyesOpen = true;
    ISaveMethod();
    TAMO::SaveEyesSetting();
    SetGirlTrigger("GameComplete");
    if (_CamAnim != nullptr) _CamAnim->SetTrigger("EndSequence");
    co_await platform::Seconds{kEndingDelay};
    GameLoad::LoadAScene("End-Narrative", GameLoad::LoadSceneType::end);
}

// ---- dreams ----

void WorldManager::DreamSelected(platform::ui::UiButton* /*button*/, const MapDream* dream) {
    // Like every button of the map, a dream waits for the map's sequences to end; and it is
    // chosen among a world's levels only, never from under a level being played.
    if (!allowInput || dream == nullptr || mode_ != WorldBtnMode::Level) return;
    if (_uiGuideProgress != nullptr) _uiGuideProgress->DoFadeAnim(false);
    // The mode leaves Level before the routine starts, so a second press fails the test above even
    // before allowInput is cleared.
    SetMenuMode(WorldBtnMode::InGame);
    SetButtonsInteractable(false);
    SetAnimTrigger("HideEverything");
    if (backButton != nullptr) backButton->HideButton(WorldBtnMode::InGame);
    StartRoutine(DreamRoutine(dream));
}

// The dream is read after a wait, so it must not be null and must outlive the routine. The last
// level's dream loads the ending scene and keeps allowInput false, as the map is being left.
// Otherwise input returns last, after the map is back.
platform::Routine WorldManager::DreamRoutine(const MapDream* dream) {
    platform::ActivityToken busy = world().activity().Hold(kBusy);
    allowInput = false;
    co_await platform::Seconds{planetToLevelWaitingTime};
    if (dream->actualLvlID == kLastLevelOfGame) {
        if (_LevelMoodsManager != nullptr) _LevelMoodsManager->StopStartSound();
        GameLoad::PlayEndingTheme();
        GameLoad::LoadAScene("End-Narrative", GameLoad::LoadSceneType::end);
        co_return;
    }
    co_await PlayDream(dream);
    co_await platform::Seconds{planetToLevelWaitingTime};
    SetButtonsInteractable(true);
    SetLevelModes(WorldBtnMode::Level);
    RefreshButtons(WorldBtnMode::Level);
    co_await platform::Seconds{1.0f};
    SetMenuMode(WorldBtnMode::Level);
    if (backButton != nullptr) backButton->ShowButton(WorldBtnMode::Level);
    LevelFinished(false, true);
    co_await platform::Seconds{0.35f};
    if (selectedWorld != nullptr) GuideBetweenLevels(selectedWorld->WorldProgress());
    allowInput = true;
}

// Without a dream parent or a selected world the dream is skipped with a warning, and the callers
// carry on as if it had been shown.
platform::Routine WorldManager::PlayDream(const MapDream* dream) {
    dreamPlaying = true;
    DreamParent* dreams = _LevelMoodsManager != nullptr ? _LevelMoodsManager->_Dream : nullptr;
    if (dreams != nullptr && selectedWorld != nullptr) {
        co_await dreams->Show_Dream(selectedWorld->worldNum, dream->levelNumber, dream);
    } else {
        platform::Log::Warning("the map has no dreams to show: the dream is skipped");
    }
    dreamPlaying = false;
}

// ---- deleting the save ----

void WorldManager::ResetGame() {
    if (GameLoad::IsLoading()) {
        platform::Log::Warning("the save is not deleted while a scene loads");
        return;
    }
    // The saves are cleared before the scene is loaded, so that the new scene starts from the
    // cleared state.
    IResetSave();
    for (World* w : _Worlds) {
        if (w != nullptr && w->_LevelStatM != nullptr) w->_LevelStatM->IResetSave();
    }
    if (GameGUI* gui = GameGUI::instance) gui->settings().IResetSave();
    GameLoad::LoadAScene("GameScene", GameLoad::LoadSceneType::mainFromEnd);
}
