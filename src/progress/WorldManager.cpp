/*
 * Runs the world map: it collects the worlds, opens one to show its levels, sends the player into
 * a level and back, and saves the chosen world and the completed flag. Presses arrive through
 * callbacks given to each World and to the back button; they check the state, set the new mode and
 * start a routine that plays the timed steps. Those routines clear allowInput while they run, so
 * that one transition finishes before the next begins. The mode in mode_ changes early in a
 * transition, while each world's levelMode follows near its end. Most steps accept a missing world
 * or scene object and skip it.
 */
#include "progress/WorldManager.h"

#include <algorithm>

#include "board/LevelStat.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiButton.h"
#include "progress/GameControl.h"
#include "progress/LevelMoodsManager.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/MapArrow.h"
#include "progress/PlayServiceManager.h"
#include "progress/SaveKeys.h"
#include "progress/SaveRecords.h"
#include "progress/SaveStores.h"
#include "progress/StarFlowerLevel.h"
#include "progress/TamoInGame.h"
#include "progress/TamoInWorld.h"
#include "progress/UIGuideProgress.h"
#include "progress/World.h"
#include "progress/WorldBackButton.h"
#include "progress/WorldControllerSelection.h"
#include "progress/WorldSelectionBTN.h"
#include "round/RoundManager.h"
#include "ui/GameGUI.h"

namespace {
constexpr const char* kSelectedFile = "Worlds/currentWorldSelected.es";
constexpr const char* kSelectedKey = "currentWorldSelected";
constexpr const char* kCompletedFile = "Worlds/completedGame.es";
constexpr const char* kCompletedKey = "completedGame";
constexpr const char* kBusy = "map sequence";
}  // namespace

platform::WorldLocal<WorldManager*> WorldManager::instance{nullptr};

void WorldManager::Awake() { instance = this; }

void WorldManager::OnDestroy() {
    // Only the current owner clears the pointer, so a map destroyed after another has taken its
    // place does not wipe the newer one.
    if (instance == this) instance = nullptr;
}

void WorldManager::Start() { StartMap(); }

void WorldManager::LateUpdate() {
    // A decided level is on its way back to the map: the world is busy until the map has it.
    const RoundManager* round = RoundManager::instance;
    // The hold is taken once, on the first frame of the ending. Once LevelFinished has left InGame
    // it is not taken again, even if the round still reports won or lost.
    const bool ending = round != nullptr && (round->won || round->lost || round->IsInEndProcess());
    if (mode_ == WorldBtnMode::InGame && ending) {
        if (!levelEnding_.Holds()) levelEnding_ = world().activity().Hold("level back to the map");
    } else if (!ending) {
        levelEnding_.Release();
    }
}

// ---- the start of the map ----

void WorldManager::StartMap() {
    // The order matters: the worlds must be found before anything walks them, unlocking must come
    // before the moods are told what is unlocked, and the save must be loaded before the selected
    // world's colours are shown.
    FindWorlds();
    ActivationPass();
    if (backButton != nullptr) {
        backButton->MStart(
            [this] {
                SetMenuMode(WorldBtnMode::World);
                StartRoutine(ReturnToWorlds(true, nullptr, {}));
            },
            [this] { WorldUnselected(); });
    }
    ILoadMethod();
    if (completedGame) {
        if (_TAMO != nullptr) _TAMO->CompletedGameEyesSet(true);
        if (_TAMOInGame != nullptr) _TAMOInGame->CompletedGameEyesSet(true);
    }
    // The -1 says that no world has just been unlocked, unlike the call in OpenWorldRoutine that
    // names one.
    TellMoodsUnlocked(-1);
    SetMenuMode(WorldBtnMode::World);
    SetLevelModes(WorldBtnMode::World);
    ShowWorldColours(currentWorldSelected, true);
    // With all eight worlds complete the guide gets 8; otherwise it gets the number of unlocked
    // worlds less one, so 2 when three are unlocked. GuideToWorlds uses the same rule but sends 9
    // for the complete map.
    if (_uiGuideProgress != nullptr) _uiGuideProgress->InitAnim(worldsComplete() > 7 ? 8 : worldProgress());
    // The handle is kept so that HideForLevel can stop these delayed steps when a level starts
    // early.
    startRoutine_ = StartRoutine(StartAchievements());
    // The buttons are connected last, when modes, colours and loaded values are in place for a
    // press to use.
    for (World* w : _Worlds) {
        if (w != nullptr) w->ConnectButton();
    }
    started = true;
}

void WorldManager::FindWorlds() {
    // Slots that no world fills stay null, which is why the loops over _Worlds test each pointer.
    _Worlds.fill(nullptr);
    if (worldParent == nullptr) {
        platform::Log::Error("the world map has no worlds to show");
        return;
    }
    int index = 0;
    for (platform::GameObject* child : worldParent->children()) {
        if (!child->CompareTag("World") || index >= kWorldCount) continue;
        World* w = child->GetComponent<World>();
        if (w == nullptr) continue;
        _Worlds[static_cast<std::size_t>(index)] = w;
        w->_Wm = this;
        // The same index goes in twice because a map button serves both as a world and, once a
        // world is open, as one of its levels.
        w->MStart([this, w] { LevelCompleteAction(w); }, [this](World* x) { OpenWorld(x); },
                  [this](World* x) { LevelSelected(x); }, index, index, [this] { PlayingGameEnter(); },
                  [this](bool menu, bool setBack) { LevelFinished(menu, setBack); },
                  [this](platform::ui::UiButton* b, const MapDream* d) { DreamSelected(b, d); });
        // Only a child that really has a World takes a number, so the slots fill without gaps: a
        // tagged child without the component is passed over and the next world gets its index.
        ++index;
    }
    if (index < kWorldCount) platform::Log::Error("the world map has " + std::to_string(index) + " worlds, not 8");
}

void WorldManager::ActivationPass() {
    RefreshButtons(WorldBtnMode::World);
    // A chain of complete worlds unlocks in one pass.
    for (int n = 0; n + 1 < kWorldCount; ++n) {
        // If worlds 0 and 1 are complete while 1 and 2 are locked, n = 0 activates world 1 and n =
        // 1 activates world 2. The loop stops at n = 6, because the last world has no successor.
        World* w = _Worlds[static_cast<std::size_t>(n)];
        World* next = _Worlds[static_cast<std::size_t>(n + 1)];
        if (w != nullptr && next != nullptr && w->AllLevelsComplete() && !next->Unlocked()) next->ActivateWorld();
    }
}

platform::Routine WorldManager::StartAchievements() {
    // The token is a local of the routine, so the map counts as busy through the waits below as
    // well.
    platform::ActivityToken busy = world().activity().Hold(kBusy);
    co_await platform::Seconds{0.4f};
    FinishStart();
    if (completedGame) {
        co_await platform::Seconds{3.6f};
        PlayServiceManager::UnlockAchievement(GameAchievements::GameAchievement::world_7);
        PlayServiceManager::UnlockAchievement(GameAchievements::GameAchievement::tamo);
    }
}

void WorldManager::FinishStart() {
    // These steps stand apart from StartAchievements so that HideForLevel can run them without the
    // 0.4 second wait.
    ShowRing(true);
    if (World* w = GetCurrentWorld(); w != nullptr && _LevelMoodsManager != nullptr) {
        _LevelMoodsManager->SetWorldLevelProgress(w->WorldProgress(), w->worldNum);
    }
    // The worlds with all their flowers home.
    PlayServiceManager::ReportProgress();
}

// ---- small pieces ----

void WorldManager::SetMenuMode(WorldBtnMode mode) {
    mode_ = mode;
    // During a level the map lies under the board: its buttons, and the dreams' beside them,
    // must not take the board's presses.
    const auto takePresses = [mode](const platform::ui::UiButton* button) {
        if (button == nullptr) return;
        // The colliders are switched as well as the interactable flag because EnterLevel sets that
        // flag back to true while the mode is still InGame; during play it is the disabled
        // colliders that keep the map's buttons out of the way.
        for (auto* collider : button->gameObject()->GetComponents<platform::Collider2D>()) {
            collider->SetEnabled(mode != WorldBtnMode::InGame);
        }
    };
    for (World* w : _Worlds) {
        if (w == nullptr) continue;
        takePresses(w->openWorldButton);
        if (w->_WorldBTN != nullptr) takePresses(w->_WorldBTN->dreamButton);
    }
    if (GameGUI* gui = GameGUI::instance) {
        gui->mode = static_cast<int>(mode);
        // Restart and back-to-the-map only mean something during a level.
        gui->SetGameMenuBtnHidden(mode != WorldBtnMode::InGame);
    }
}

void WorldManager::SetButtonsInteractable(bool interactable) {
    for (World* w : _Worlds) {
        if (w != nullptr && w->openWorldButton != nullptr) w->openWorldButton->interactable = interactable;
    }
}

void WorldManager::SetLevelModes(WorldBtnMode mode) {
    // This is the mode each button acts on, separate from mode_. It is set only to World or Level
    // here: even EnterLevel sets Level, so the buttons already fit the level view the player
    // returns to.
    for (World* w : _Worlds) {
        if (w != nullptr) w->levelMode = mode;
    }
}

void WorldManager::RefreshButtons(WorldBtnMode mode) {
    // With no world selected the buttons get a null level keeper.
    const LevelStatManagerBase* shown = selectedWorld != nullptr ? selectedWorld->_LevelStatM : nullptr;
    for (World* w : _Worlds) {
        if (w != nullptr) w->World_LevelOpen(mode, shown);
    }
}

void WorldManager::ShowWorldColours(int worldNum, bool atStart) {
    // The number may come from the ring's preview as well as from an opened world; one outside 0
    // to 7, or an empty slot, changes nothing.
    World* w = worldNum >= 0 && worldNum < kWorldCount ? _Worlds[static_cast<std::size_t>(worldNum)] : nullptr;
    if (w == nullptr) return;
    if (_LevelMoodsManager != nullptr) _LevelMoodsManager->OpenWorld(worldNum, atStart, w->Unlocked());
    if (_TAMO != nullptr) _TAMO->SetSnow(w->hasSnow);
    if (_TAMOInGame != nullptr) _TAMOInGame->SetSnow(w->hasSnow);
}

void WorldManager::TellMoodsUnlocked(int justUnlocked) {
    if (_LevelMoodsManager == nullptr) return;
    std::array<bool, kWorldCount> unlocked{};
    for (int n = 0; n < kWorldCount; ++n) {
        const World* w = _Worlds[static_cast<std::size_t>(n)];
        // An empty slot is reported as locked.
        unlocked[static_cast<std::size_t>(n)] = w != nullptr && w->Unlocked();
    }
    _LevelMoodsManager->SetUnlockedWorlds(unlocked, justUnlocked);
}

void WorldManager::ShowRing(bool reset) {
    if (_WorldControllerSelection == nullptr) return;
    // This only asks for the ring; it appears once a gamepad or keyboard is in use.
    _WorldControllerSelection->ShowWorldCursor(true, reset);
}

void WorldManager::HideRing() {
    if (_WorldControllerSelection != nullptr) _WorldControllerSelection->ShowWorldCursor(false, false);
}

void WorldManager::GuideToWorlds() {
    if (_uiGuideProgress != nullptr) _uiGuideProgress->SetProgressAnim(worldsComplete() > 7 ? 9 : worldProgress());
}

void WorldManager::SetAnimTrigger(const char* name) {
    if (_Anim != nullptr) _Anim->SetTrigger(name);
}

void WorldManager::SetCameraLevelView(bool levelView) {
    if (_CamAnim != nullptr) _CamAnim->SetBool("LevelView", levelView);
}

void WorldManager::SetArrows(int target, int colour) {
    // The colour is clamped before it indexes ArrowColours. SetArrows(3, 5) shows arrow 3 in
    // colour 2 with the last argument true and hides the others in that colour; a target of -1
    // matches no arrow and hides them all.
    const std::size_t c = static_cast<std::size_t>(std::clamp(colour, 0, 2));
    for (int n = 0; n < kWorldCount; ++n) {
        MapArrow* arrow = Arrows[static_cast<std::size_t>(n)];
        if (arrow == nullptr) continue;
        if (n == target) {
            arrow->Show(static_cast<int>(c), ArrowColours[c], colour > 0);
        } else {
            arrow->Hide(static_cast<int>(c), ArrowColours[c]);
        }
    }
}

void WorldManager::ArrowOnLastPlayed() {
    if (selectedWorld == nullptr || selectedWorld->_LevelStatM == nullptr) return;
    // In level view the same eight arrows point at levels, so the target is a level number here
    // and not a world number.
    SetArrows(selectedWorld->_LevelStatM->LastPlayedLevel, selectedWorld->_LevelStatM->colourNumber);
}

// ---- opening a world and going back ----

void WorldManager::OpenWorld(World* w) {
    if (w == nullptr || !allowInput) return;
    // A colour change still under way refuses the press, so that two changes do not overlap.
    if (_LevelMoodsManager != nullptr && _LevelMoodsManager->WorldChanging()) return;
    selectedWorld = w;
    SetMenuMode(WorldBtnMode::Level);
    ShowWorldColours(w->worldNum, false);
    SetButtonsInteractable(false);
    StartRoutine(OpenWorldRoutine(w));
}

platform::Routine WorldManager::OpenWorldRoutine(World* w) {
    platform::ActivityToken busy = world().activity().Hold(kBusy);
    savedWorld = w;
    HideRing();
    // From here until the routine ends, further presses on worlds and levels are refused by the
    // allowInput checks in OpenWorld and LevelSelected.
    allowInput = false;
    if (!w->Unlocked()) {
        // A locked world bounces back to the world view.
        SetMenuMode(WorldBtnMode::World);
        selectedWorld = nullptr;
        SetButtonsInteractable(true);
        allowInput = true;
        ShowRing(true);
        co_return;
    }
    if (_uiGuideProgress != nullptr) _uiGuideProgress->SetProgressAnim(w->WorldProgress());
    SetArrows(w->worldNum, 0);
    co_await platform::Seconds{0.13f};
    currentWorldSelected = w->worldNum;
    SetAnimTrigger("HideLevels");
    SetCameraLevelView(true);
    co_await platform::Seconds{planetToLevelWaitingTime};
    // The mark is cleared on first entry, so the unlock is announced to the moods and greeted by
    // the animation once, not on each later visit.
    if (worldJustUnlocked == w->worldNum) {
        worldJustUnlocked = -1;
        TellMoodsUnlocked(w->worldNum);
        if (_TAMO != nullptr && _TAMO->_Anim != nullptr) _TAMO->_Anim->SetTrigger("enterNewWorld");
    }
    ArrowOnLastPlayed();
    if (_LevelMoodsManager != nullptr) _LevelMoodsManager->SetWorldLevelProgress(w->WorldProgress(), w->worldNum);
    for (World* each : _Worlds) {
        // Every button is switched, not just the opened world's, because all eight now stand for
        // the levels of selectedWorld.
        if (each != nullptr) each->ShowLevel();
    }
    RefreshButtons(WorldBtnMode::Level);
    co_await platform::Seconds{1.0f};
    if (backButton != nullptr) backButton->ShowButton(WorldBtnMode::Level);
    // The buttons take on their level meaning only after the waits, just before presses are
    // accepted again.
    SetLevelModes(WorldBtnMode::Level);
    if (_Anim != nullptr) _Anim->SetBool("WorldMode", false);
    SetButtonsInteractable(true);
    allowInput = true;
    ShowRing(true);
}

void WorldManager::WorldUnselected() {
    if (backButton != nullptr) backButton->HideButton(WorldBtnMode::World);
    SetMenuMode(WorldBtnMode::World);
    // The world is handed over before selectedWorld is cleared on the next line; the routine needs
    // it to point the arrow at the world just left.
    StartRoutine(ReturnToWorlds(false, selectedWorld, {}));
    selectedWorld = nullptr;
}

// Goes back to the world view in timed steps. With skip set, the levels' hiding animation and the
// switching of the buttons are left out, and the mode is set here instead. An optional world gets
// the arrow at the end, and an optional callback runs in place of showing the ring.
platform::Routine WorldManager::ReturnToWorlds(bool skip, World* pointAt, std::function<void()> done) {
    platform::ActivityToken busy = world().activity().Hold(kBusy);
    HideRing();
    GuideToWorlds();
    allowInput = false;
    if (skip) {
        SetMenuMode(WorldBtnMode::World);
    } else {
        SetAnimTrigger("HideLevels");
    }
    SetButtonsInteractable(false);
    SetCameraLevelView(false);
    // The arrow still points at a level, so it is hidden before the buttons become worlds again.
    SetArrows(-1, 0);
    co_await platform::Seconds{timeFromLevelToWorld};
    if (!skip) {
        for (World* w : _Worlds) {
            if (w == nullptr) continue;
            w->ShowLWorld();
            w->World_LevelOpen(WorldBtnMode::World, nullptr);
            if (w->_StarFlowerLevel != nullptr) w->_StarFlowerLevel->Hide();
        }
    }
    co_await platform::Seconds{0.5f};
    // By now the buttons are worlds again, so the world number is the right arrow target.
    if (pointAt != nullptr) SetArrows(pointAt->worldNum, 0);
    co_await platform::Seconds{0.2f};
    SetButtonsInteractable(true);
    SetLevelModes(WorldBtnMode::World);
    if (_Anim != nullptr) _Anim->SetBool("WorldMode", true);
    // A caller that passes a callback decides itself whether the ring comes back.
    if (done) {
        done();
    } else {
        ShowRing(true);
    }
    allowInput = true;
}

// ---- choosing and playing a level ----

void WorldManager::LevelSelected(World* w) {
    // Here w is only the button that was pressed: its worldNum is the level number, while
    // selectedWorld is the world the level belongs to. With world 2 open, pressing button 5
    // chooses level 5 of world 2.
    if (w == nullptr || !allowInput || selectedWorld == nullptr) return;
    SetArrows(w->worldNum, 0);
    if (_uiGuideProgress != nullptr) _uiGuideProgress->DoFadeAnim(false);
    SetMenuMode(WorldBtnMode::InGame);
    SetButtonsInteractable(false);
    StartRoutine(LevelSelectedRoutine(w));
}

platform::Routine WorldManager::LevelSelectedRoutine(World* w) {
    platform::ActivityToken busy = world().activity().Hold(kBusy);
    allowInput = false;
    HideRing();
    selectedLevelNum = w->worldNum;
    if (backButton != nullptr) backButton->HideButton(WorldBtnMode::InGame);
    co_await platform::Seconds{0.2f};
    SetAnimTrigger("HideEverything");
    co_await platform::Seconds{planetToLevelWaitingTime};
    // The last level of the game gets no dream beforehand. For other levels the routine waits for
    // the dream to end before it goes on to the level.
    if (selectedWorld->GetActualLevelID(selectedLevelNum) != kLastLevelOfGame && _LevelMoodsManager != nullptr) {
        if (const MapDream* dream = _LevelMoodsManager->DreamBeforeLevel(selectedWorld->worldNum, selectedLevelNum)) {
            co_await PlayDream(dream);
        }
    }
    if (_LevelMoodsManager != nullptr) _LevelMoodsManager->RemoveStartSFX();
    co_await platform::Seconds{planetToLevelWaitingTime * 0.5f};
    EnterLevel();
}

void WorldManager::EnterLevel() {
    // Both ways into a level end here: the animated path from a button and the direct one from
    // StartLevelNow. The map is made ready for input again, but mode_ stays InGame, so the ring
    // still ignores its actions.
    if (selectedWorld != nullptr && selectedWorld->_LevelStatM != nullptr) {
        selectedWorld->_LevelStatM->ShowLevel(selectedLevelNum);
    }
    SetArrows(-1, 0);
    SetButtonsInteractable(true);
    SetLevelModes(WorldBtnMode::Level);
    allowInput = true;
}

bool WorldManager::StartLevelNow(int worldNum, int level) {
    World* w = worldNum >= 0 && worldNum < kWorldCount ? _Worlds[static_cast<std::size_t>(worldNum)] : nullptr;
    // World, level keeper and level are all checked before any state changes, so a false result
    // leaves the map as it was.
    if (w == nullptr || w->_LevelStatM == nullptr || w->_LevelStatM->Level(level) == nullptr) return false;
    selectedWorld = w;
    savedWorld = w;
    currentWorldSelected = worldNum;
    selectedLevelNum = level;
    ShowWorldColours(worldNum, false);
    // This comes after currentWorldSelected is set, because the start steps it may finish report
    // the progress of the current world.
    HideForLevel();
    EnterLevel();
    return true;
}

void WorldManager::HideForLevel() {
    // The map's own start steps are done at once: nothing of the map waits while the level plays.
    if (startRoutine_.IsRunning()) {
        // Stopping the routine first keeps its delayed FinishStart from bringing the ring back
        // over the level.
        StopRoutine(startRoutine_);
        FinishStart();
    }
    SetMenuMode(WorldBtnMode::InGame);
    // FinishStart above may just have shown the ring, so hiding has to come after it.
    HideRing();
    if (backButton != nullptr) backButton->HideButton(WorldBtnMode::InGame);
    SetCameraLevelView(true);
    SetAnimTrigger("HideEverything");
}

void WorldManager::PlayingGameEnter() {
    // What the world had before this level, so its end knows whether this win finished it.
    progressBeforeLevel_ = selectedWorld != nullptr ? selectedWorld->WorldProgress() : 0;
    SetCameraLevelView(false);
    if (_LevelMoodsManager != nullptr) _LevelMoodsManager->LevelBegin();
    // The chosen world is written on entering a level, not merely on opening the world.
    SaveCurrentWorld();
}

void WorldManager::LevelFinished(bool menu, bool setBackButton) {
    levelEnding_.Release();
    // Leaving InGame turns the map buttons' colliders back on and hides the level-only menu
    // buttons.
    SetMenuMode(WorldBtnMode::Level);
    ShowRing(true);
    if (_LevelMoodsManager != nullptr) _LevelMoodsManager->LevelEnd();
    if (menu && selectedWorld != nullptr && _uiGuideProgress != nullptr) {
        _uiGuideProgress->SetProgressAnim(selectedWorld->WorldProgress());
    }
    SetCameraLevelView(true);
    SetAnimTrigger("WorldOpen");
    if (setBackButton && backButton != nullptr) backButton->ShowButton(WorldBtnMode::Level);
    // The arrow waits 0.6 seconds and then reads LastPlayedLevel, so it uses the value held at
    // that time.
    StartRoutine(ArrowAfter(0.6f));
}

platform::Routine WorldManager::ArrowAfter(float delay) {
    platform::ActivityToken busy = world().activity().Hold(kBusy);
    co_await platform::Seconds{delay};
    ArrowOnLastPlayed();
}

void WorldManager::SetUIGuideProgAnim(float delay) { StartRoutine(GuideAfter(delay)); }

platform::Routine WorldManager::GuideAfter(float delay) {
    platform::ActivityToken busy = world().activity().Hold(kBusy);
    co_await platform::Seconds{delay + 0.3f};
    // savedWorld is used because WorldUnselected clears selectedWorld, which may happen during the
    // wait; savedWorld keeps the last world opened.
    if (savedWorld != nullptr && _uiGuideProgress != nullptr) {
        _uiGuideProgress->SetBetweenLevelsAnim(savedWorld->WorldProgress());
    }
}

// ---- values ----

World* WorldManager::GetCurrentWorld() const {
    if (currentWorldSelected < 0 || currentWorldSelected >= kWorldCount) return nullptr;
    return _Worlds[static_cast<std::size_t>(currentWorldSelected)];
}

float WorldManager::totalGameProgress() const {
    int points = 0;
    for (const World* w : _Worlds) {
        if (w == nullptr || w->_LevelStatM == nullptr) continue;
        const LevelStatManagerBase& keeper = *w->_LevelStatM;
        for (int i = 0; i < keeper.LevelCount(); ++i) {
            // An achieved level is worth one point and each flower one more, so a level with all
            // three flowers adds 4 points, or 1.5625 percent.
            if (keeper.Level(i)->levelAcheived) ++points;
        }
        points += keeper.worldStarsAchieved();
    }
    // 64 levels with three flowers each make 256 points: 100.
    return static_cast<float>(points) * 0.390625f;
}

int WorldManager::worldsComplete() const {
    int complete = 0;
    // Only the unbroken run from world 0 counts: with 0, 1 and 3 complete and 2 not, the result is
    // 2. An empty slot also ends the run.
    while (complete < kWorldCount && _Worlds[static_cast<std::size_t>(complete)] != nullptr &&
           _Worlds[static_cast<std::size_t>(complete)]->AllLevelsComplete()) {
        ++complete;
    }
    return complete;
}

int WorldManager::CountAcheived() const {
    int count = 0;
    for (const World* w : _Worlds) {
        // Unlike worldsComplete this counts gaps over: worlds 0, 1 and 3 at progress 8 give 3.
        if (w != nullptr && w->WorldProgress() == 8) ++count;
    }
    return count;
}

int WorldManager::UnlockedWorldCount() const {
    int count = 0;
    for (const World* w : _Worlds) {
        if (w != nullptr && w->Unlocked()) ++count;
    }
    return count;
}

// With worlds unlocked in order this is the index of the newest one: 0 for the first world alone,
// and -1 when none is unlocked.
int WorldManager::worldProgress() const { return UnlockedWorldCount() - 1; }

void WorldManager::TamoEyesTapped() {
    // The flag is static and flipped before the two calls, which then hand completedGame to both
    // figures again.
    TAMO::keepEyesOpen = !TAMO::keepEyesOpen;
    if (_TAMO != nullptr) _TAMO->CompletedGameEyesSet(completedGame);
    if (_TAMOInGame != nullptr) _TAMOInGame->CompletedGameEyesSet(completedGame);
}

// ---- saving ----

void WorldManager::SaveCurrentWorld() {
    // The value goes to both stores as a 32-bit integer, so they hold the same world.
    SaveStores::LegacySave(SaveKeys::File(kSelectedFile), static_cast<std::int32_t>(currentWorldSelected));
    SaveStores::StoreSave(kSelectedKey, static_cast<std::int32_t>(currentWorldSelected),
                          SaveKeys::StoreFile(kSelectedFile));
}

void WorldManager::SaveCompletedGame() {
    SaveStores::LegacySave(SaveKeys::ObfuscatedWithDigit(kCompletedFile, "", GameControl::Password(), completedGame),
                           completedGame);
    SaveStores::StoreSave(kCompletedKey, completedGame, SaveKeys::StoreFile(kCompletedFile),
                          GameControl::GetSaveSettings());
}

void WorldManager::ISaveMethod() {
    SaveCurrentWorld();
    SaveCompletedGame();
}

void WorldManager::ILoadMethod() {
    if (SaveStores::LegacyExists(SaveKeys::File(kSelectedFile))) {
        currentWorldSelected = SaveStores::LegacyLoadInt(SaveKeys::File(kSelectedFile), currentWorldSelected);
        // A number off the map is brought to the nearest end: 11 becomes 7 and -2 becomes 0.
        // Without this a damaged save would leave no current world to show.
        if (currentWorldSelected < 0 || currentWorldSelected >= kWorldCount) {
            platform::Log::Warning("the saved world " + std::to_string(currentWorldSelected) +
                                   " is not on the map; the nearest world is shown");
            currentWorldSelected = std::clamp(currentWorldSelected, 0, kWorldCount - 1);
        }
    }
    // Writing straight back stores the corrected number, or the default when there was no file,
    // and brings the second store into line with the one just read.
    SaveCurrentWorld();
    if (SaveStores::LegacyExists(SaveKeys::File(kCompletedFile))) {
        completedGame = SaveStores::LegacyLoadBool(
            SaveKeys::ObfuscatedWithDigit(kCompletedFile, "", GameControl::Password(), completedGame), completedGame);
        SaveStores::StoreSave(kCompletedKey, completedGame, SaveKeys::StoreFile(kCompletedFile),
                              GameControl::GetSaveSettings());
    } else {
        // A missing file means the game has not been completed; it is written at once so that the
        // next load finds one.
        completedGame = false;
        SaveCompletedGame();
    }
}

void WorldManager::IResetSave() {
    // Only the chosen world is reset, in memory and in both stores; completedGame keeps its value.
    currentWorldSelected = 0;
    SaveStores::LegacyDelete(SaveKeys::File(kSelectedFile));
    SaveStores::StoreDelete(SaveKeys::StoreFile(kSelectedFile));
}

SavingSystem::SnapshotRecord WorldManager::IGetAttributes() const {
    return Save_WorldManager{completedGame, currentWorldSelected}.ToRecord();
}

bool WorldManager::ISetAttributes(const SavingSystem::SnapshotRecord& record) {
    const std::optional<Save_WorldManager> data = Save_WorldManager::FromRecord(record);
    // A record of the wrong kind is refused before any field is touched.
    if (!data) {
        platform::Log::Error("the world map takes a Save_WorldManager record, not \"" + record.type + "\"");
        return false;
    }
    completedGame = data->_completedGame;
    // The same range rule applies as when loading a save. Only the fields change here: nothing is
    // written to the stores and the map is not redrawn.
    currentWorldSelected = std::clamp(static_cast<int>(data->_currentWorldSelected), 0, kWorldCount - 1);
    return true;
}
