#pragma once
// The board manager: builds the board of the chosen level, deals the seeds, keeps the next-drop
// cells, captures traced shapes, runs the reward phase after a win, searches for moves, shows
// hints and asks for shuffles when the board is stuck.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "progress/SavingAssets.h"
#include "progress/SavingScript.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
class GridCell;
class GridLevel;
class GridRestructure;
class ShuffleManager;
class LevelStat;
class X;
#include "platform/core/WorldLocal.h"
struct Shape;
class RoundManager;
class RoundManagerChecks;
class Game;
class CannonFire;
class CursorCellControl;
class FlowerStarManager;
class NextColourUI;
class TamoGirlTransform;
class ShapeManager;
class UITargetShape;
class EndOFLevelPS;
class ShakeEffect;

class XManager : public platform::Component, public SavingSystem::SavingScript, public SavingSystem::SavingAssets {
public:
    enum GridStateNumbers : int {
        Normal = 0,
        Bubble = 1,
        Empty = 2,
        Block = 3,
        Glass_01 = 4,
        Glass_02 = 5,
        Glass_03 = 6,
        Rotation_0 = 7,
        Slide_Left = 8,
        Slide_Right = 9,
    };
    static constexpr int kStateCount = 10;

    // The state sets, in their stored order.
    static const std::vector<int> availableSeedAreas;
    static const std::vector<int> iceBlocks;
    static const std::vector<int> unAvailableSeedPassing;
    static const std::vector<int> slideTypes;
    static const std::vector<int> unchangingColumnBlocks;

    static bool IsIceBlock(int gridState);
    static bool IsNonTrappedSeedCell(int val);
    static bool IsSeedDropAvailable(int val);
    static bool CannotPassThroughCell(int val);
    static bool IsAColumnBlock(int val);
    static bool IsASlide(int val);

    // ---- board and set-up ----
    std::vector<GridCell*> gridCell;
    std::vector<GridCell*> FirstCells;
    std::vector<GridCell*> TopCells;
    std::vector<GridCell*> cellsToHide;
    std::vector<GridCell*> blocks;
    std::vector<GridCell*> slides;
    std::vector<int> ColsActiveInSliding;
    int numberOfColums = 6;
    int numberOfRows = 8;
    std::vector<X*> XFromCannon;
    std::vector<platform::Transform*> singleXB;
    std::vector<X*> showingXs;
    std::vector<int> setColors;
    bool addedXs = false;
    bool addedCells = false;
    int colourRandomChanceOnLastObjective = 50;
    GridCell* shuffleCell = nullptr;
    float maxTimer = 15;
    static platform::WorldLocal<int> numberBelowSlides;

    // Templates: how a cell view and a seed are made (the scene sets them).
    std::function<platform::GameObject*(platform::GameObject* parent)> singleCell;
    std::function<platform::GameObject*(platform::GameObject* parent, platform::Vec3 position)> singleX;
    platform::Transform* startingPos = nullptr;
    platform::Transform* JumpToPos = nullptr;
    platform::GameObject* Xholder = nullptr;
    platform::GameObject* gridOne = nullptr;

    // Collaborators, set by the scene or found on first use.
    RoundManager* _RM = nullptr;
    RoundManagerChecks* _RMC = nullptr;
    Game* _Game = nullptr;
    CannonFire* _CannonFire = nullptr;
    CursorCellControl* CursorCellControl_ = nullptr;
    ShuffleManager* _ShuffleMan = nullptr;
    GridRestructure* _GridRestructure = nullptr;
    FlowerStarManager* _FlowerStarManager = nullptr;
    NextColourUI* _NextUIColour = nullptr;
    GridLevel* _GridLevel = nullptr;
    TamoGirlTransform* tamoGirl = nullptr;
    ShapeManager* _ShapeManager = nullptr;
    UITargetShape* _TargetShapes = nullptr;
    EndOFLevelPS* endOfLevelPS = nullptr;
    ShakeEffect* gridShake = nullptr;  // a small shake of the view with each capture
    platform::GameObject* bubbleTempParent = nullptr;

    // The level being played (set by the round before MStart).
    LevelStat* chosenLevel = nullptr;

    // ---- capture and reward ----
    int numberOfSwipes = 0;
    static platform::WorldLocal<int> lastColour;
    bool shapeRemoving = false;
    bool roundRewarding = false;
    bool CapturingShapes = false;
    bool endOfLevelSpawnXs = false;
    bool _TamoPreparingGrid = false;

    // ---- move search and hints ----
    float hintTimer = 0;
    bool hintActive = true;
    bool checkedShuffling = true;

    // The snapshot record of the hint setting.
    struct Settings_XManager {
        bool _hintActive = true;
    };

    XManager();
    ~XManager() override;

    // ---- set-up and spawning ----
    void MStart();
    X* TheNextX() const;
    int NextCol() const;
    void FinishedWithX();
    void RemoveCell(GridCell* cell);
    GridCell* GetAvailableCell(int v, int col, bool checkForBlock) const;
    void FindAllFirstCells();
    GridCell* GetTopCell(int col) const;
    GridCell* FindCell(int row, int colum) const;
    std::vector<GridCell*> FindColCells(int row, int col) const;
    void NonUsedCellFeedback(GridCell* cell);
    platform::Routine AnimateCells(bool intro);
    platform::Routine AnimateXOut(bool wait);
    void EndLevelBegin();
    void EndLevel();
    int levelID() const;
    int worldID() const;

    bool CheckCellIsAnAvailableType_AndInUse(const GridCell* cell, bool checkCellIsInUse,
                                             bool checkIsNonTrappedSeedSell) const;
    int GetNumberOFNormalCells() const;
    int RandomColour();
    X* FindAvialableShowingX();
    X* FindNextAvailableX();
    void SetXValues(X* seed);
    void AddShowingXs();
    void showingXsAdd();
    void SetShowXPosition();
    void ShowVisualColour();
    void SetXToCellAndColour(int col, X* xScript, GridCell* cell);

    // ---- capture and reward ----
    platform::Routine ShapeFound(std::vector<GridCell*> CellCombination, bool fromSwiping, bool fromReward);
    platform::Routine DoRoundReward(int swipesRemaining);
    platform::Routine CaptureShapes(int maxNumberToGrab);
    platform::Routine RewardParticleToCell(GridCell* cell, X* x);
    platform::Routine SpawnEndOfLevelXs(int numberToPopEachTurn, int swipesRemaining, bool fromTutorial);
    platform::Routine TamoPreparingGrid(std::function<void(bool)> _event);
    int NumberOfActiveXs() const;
    // The cells a reward spawn aims at, before they are shuffled.
    std::vector<GridCell*> SpawnPicks(int numberToPopEachTurn, int swipesRemaining) const;
    // The number of seeds a reward capture takes: 70 % of the playable cells, 1 to 15.
    static int RewardPopCount(int playableCells);

    // ---- gravity and hiding ----
    void CheckToHideNoInteractions();

    // ---- move search and hints ----
    GridCell* GetCellViaDirection(GridCell* newCell, GridCell* oldCell, int dir) const;
    bool CheckCellIsInUse(const GridCell* cell, bool checkTrappedLogic) const;
    GridCell* FindCellForHintViaDir(GridCell* cell, int dir) const;
    std::vector<std::vector<GridCell*>>& FindAvailableShapes(std::vector<std::vector<GridCell*>>& shapes, bool findOne,
                                                             const std::vector<GridCell*>& gridCellsToLookIn,
                                                             const Shape& shapeToLookFor) const;
    std::vector<GridCell*> FindCellsForShape(bool useTargetShape);
    void CheckAnyPlayerLocations();
    void MUpdate();
    void HintTimer();
    void GetShapeToHint();
    platform::Routine ActivateHint(std::vector<GridCell*> shape, float time);
    bool Shuffling() const;
    void SetHintToggle(bool val);
    GridCell* FindCellReShuffleViaDir(GridCell* cell, int dir, int shapeCount, bool checkIsTrapped) const;

    // ---- saving of the hint setting (files "XManager.es" and "XManager.es3") ----
    void ILoadMethod() override;
    void ISaveMethod() override;
    void IResetSave() override;
    void SaveKeyedData();
    void SetDefaultValues();
    std::string ISaveID() const override { return "xmanager"; }
    std::string ISubFolder() const override { return "settings_Data"; }
    SavingSystem::SnapshotRecord IGetAttributes() const override;
    bool ISetAttributes(const SavingSystem::SnapshotRecord& record) override;

    // ---- for the runner and the tests ----
    // A capture, slide pass, shuffle or set-up is running.
    bool IsBusy() const;
    bool IsSettingUp() const { return settingUp_; }
    // The level file could not be read: the board was not built.
    bool LoadFailed() const { return loadFailed_; }
    const std::string& LoadError() const { return loadError_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class GridRestructure;
    friend class ShuffleManager;

    platform::Routine M_Start();
    platform::Routine AddGridPositions();
    platform::Routine SetGridsForNextRound();
    platform::Routine AddXs();
    platform::Routine SpawnStartingXs(bool checkCellsInUse);
    platform::Routine Add_Showing_Xs();
    platform::Routine CheckAnyPlayerLocationsWait();
    platform::Routine RewardMode(int swipesRemaining);
    void MarkCellsBelowBlocks(std::vector<GridCell*>& changed);
    void KeepCellsBesideSlides(const std::vector<GridCell*>& changed);
    void FindCollaborators();
    const Shape* TargetShape() const;
    bool IsTutorial() const;
    bool IsFourthTutorialLevel() const;

    std::vector<std::unique_ptr<GridCell>> cellStore_;
    std::vector<std::unique_ptr<GridCell>> retiredCells_;
    bool settingUp_ = false;
    bool loadFailed_ = false;
    std::string loadError_;
    int showTweenId_ = 0;
};
