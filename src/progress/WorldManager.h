#pragma once
// The world map, on "LevelSelectState": eight buttons in a circle that show the worlds, or the
// levels of the world opened; choosing a level hides the map and starts the level on the board
// of the same scene, and when the level ends the map comes back in its level view and plays what
// the result unlocked. Every sequence is a routine holding the world busy, and the buttons are
// ignored (allowInput false) while one runs.
//
// Files (below "SaveGame/01/"): "Worlds/currentWorldSelected.es" (the world last opened) and
// "Worlds/completedGame.es" (obfuscated), with their ".es3" twins in the save store.
#include <array>
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Activity.h"
#include "platform/scene/Component.h"
#include "progress/MapDream.h"
#include "progress/SavingAssets.h"
#include "progress/SavingScript.h"
#include "progress/WorldBtnMode.h"

namespace platform {
class Animator;
namespace ui {
class UiButton;
}
}  // namespace platform
class GameGUI;
class LevelMoodsManager;
class MapArrow;
class TamoInGame;
class TamoInWorld;
class UIGuideProgress;
class World;
class WorldBackButton;
class WorldControllerSelection;

class WorldManager : public platform::Component, public SavingSystem::SavingScript, public SavingSystem::SavingAssets {
public:
    using WorldBtnMode = ::WorldBtnMode;
    static constexpr int kWorldCount = 8;
    static constexpr int kLastLevelOfGame = 64;

    static platform::WorldLocal<WorldManager*> instance;

    // Set by the scene.
    platform::GameObject* worldParent = nullptr;  // its children tagged "World" are the worlds
    LevelMoodsManager* _LevelMoodsManager = nullptr;
    TamoInWorld* _TAMO = nullptr;
    TamoInGame* _TAMOInGame = nullptr;
    WorldControllerSelection* _WorldControllerSelection = nullptr;
    UIGuideProgress* _uiGuideProgress = nullptr;
    WorldBackButton* backButton = nullptr;
    platform::Animator* _Anim = nullptr;     // the map: "HideLevels", "HideEverything", "WorldOpen", ...
    platform::Animator* _CamAnim = nullptr;  // the camera: bool "LevelView", trigger "EndSequence"
    std::array<MapArrow*, kWorldCount> Arrows{};
    std::array<platform::Color, 3> ArrowColours{};  // 0 started or quit, 1 won, 2 failed
    float planetToLevelWaitingTime = 0.6f;
    float timeFromLevelToWorld = 0.8f;

    // State.
    std::array<World*, kWorldCount> _Worlds{};
    int currentWorldSelected = 0;  // saved: the world last opened, whose colours the map starts with
    World* selectedWorld = nullptr;
    int selectedLevelNum = 0;
    World* savedWorld = nullptr;
    bool allowInput = true;
    int worldJustUnlocked = -1;  // the world the last win unlocked, until it is first opened
    bool completedGame = false;  // saved
    bool started = false;        // the map's start has run
    bool dreamPlaying = false;

    // The mode last written to the menu controller.
    WorldBtnMode Mode() const { return mode_; }

    // Buttons and callbacks.
    void OpenWorld(World* world);
    void LevelSelected(World* world);
    void WorldUnselected();
    void PlayingGameEnter();
    void LevelFinished(bool menu, bool setBackButton);
    void LevelCompleteAction(World* world);
    void DreamSelected(platform::ui::UiButton* button, const MapDream* dream);
    void SetUIGuideProgAnim(float delay);
    void SetArrows(int target, int colour);
    void ResetGame();
    void TamoEyesTapped();
    // Tells the moods to show `world`'s colours, and the girls its snow.
    void ShowWorldColours(int world, bool atStart);

    // Starts level `level` of world `world` straight away, as choosing it on the map ends (no
    // waits, no dream): for runs that go straight to a level. False when there is no such level.
    bool StartLevelNow(int world, int level);
    // The map steps aside (hidden, its buttons taking no presses) for a level started from
    // outside it, whose end does not come back to the map.
    void HideForLevel();

    // Values.
    const std::array<World*, kWorldCount>& Worlds() const { return _Worlds; }
    int CurrentWorldSelected() const { return currentWorldSelected; }
    World* GetCurrentWorld() const;
    float totalGameProgress() const;
    int worldsComplete() const;  // leading complete worlds
    int CountAcheived() const;   // worlds whose progress is exactly 8
    int worldProgress() const;   // unlocked worlds - 1
    bool AllowInput() const { return allowInput; }
    int UnlockedWorldCount() const;

    // Saving contract.
    void ISaveMethod() override;
    void ILoadMethod() override;
    void IResetSave() override;
    std::string ISaveID() const override { return "worldmanager"; }
    std::string ISubFolder() const override { return "world_stats"; }
    SavingSystem::SnapshotRecord IGetAttributes() const override;
    bool ISetAttributes(const SavingSystem::SnapshotRecord& record) override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartMap();
    void FinishStart();  // the start's delayed steps
    void FindWorlds();
    void ActivationPass();
    void SetMenuMode(WorldBtnMode mode);
    void SetButtonsInteractable(bool interactable);
    void SetLevelModes(WorldBtnMode mode);
    void RefreshButtons(WorldBtnMode mode);
    void TellMoodsUnlocked(int justUnlocked);
    void ShowRing(bool reset);
    void HideRing();
    void GuideToWorlds();
    void GuideBetweenLevels(int n);
    void GuideFadeIn();
    void RingFromTo(int from, int to);
    void SetAnimTrigger(const char* name);
    void SetGirlTrigger(const char* name);
    void SetCameraLevelView(bool levelView);
    void ArrowOnLastPlayed();
    void EnterLevel();  // the selected world's keeper starts the selected level
    World* Button(int index) const;
    void SaveCurrentWorld();
    void SaveCompletedGame();

    platform::Routine OpenWorldRoutine(World* world);
    platform::Routine ReturnToWorlds(bool skip, World* pointAt, std::function<void()> done);
    platform::Routine LevelSelectedRoutine(World* world);
    platform::Routine LevelCompleteRoutine(World* world);
    platform::Routine WorldFinishedSequence(World* world, int flowers);
    platform::Routine FirstWinSequence(int flowers);
    platform::Routine ReplaySequence(int flowers);
    platform::Routine CompletedGameRoutine();
    platform::Routine DreamRoutine(const MapDream* dream);
    platform::Routine PlayDream(const MapDream* dream);
    platform::Routine GuideAfter(float delay);
    platform::Routine ArrowAfter(float delay);
    platform::Routine StartAchievements();

    WorldBtnMode mode_ = WorldBtnMode::World;
    platform::RoutineHandle startRoutine_;
    int progressBeforeLevel_ = 0;
    platform::ActivityToken levelEnding_;
    bool backToWorlds_ = false;  // the return to the worlds of a finished world's sequence is over  // a decided level
                                 // not yet back on the map
};
