#pragma once
// "GameScene", the round part: the board with its cell container, the thrower and its launchers,
// the statues, the girl and her horn flowers, the flower stars and the round's displays, all
// made from code with the tunables of data/scenes/round.json.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace platform { class World; class Camera; }
class Game;
class GameManager;
class GameMode;
class RoundManager;
class RoundManagerChecks;
class XManager;
class GridLevel;
class ShapeManager;
class ShapeSwipe;
class XLine;
class CannonFire;
class SeedThrowManager;
class Goal;
class Score;
class FlowerStarManager;
class UISwipeCounter;
class UITargetShape;
class NextColourUI;
class TamoInGame;
class TamoInWorld;
class Tamo_Points;
class TutorialHighlight;
class LevelStat;

// The round's chief components in a built scene (null where the scene has none).
struct GameSceneRefs {
    Game* game = nullptr;
    GameManager* gameManager = nullptr;
    GameMode* gameMode = nullptr;
    RoundManager* roundManager = nullptr;
    RoundManagerChecks* checks = nullptr;
    XManager* board = nullptr;
    GridLevel* gridLevel = nullptr;
    ShapeManager* shapes = nullptr;
    ShapeSwipe* swipe = nullptr;
    XLine* line = nullptr;
    CannonFire* thrower = nullptr;
    SeedThrowManager* launchers = nullptr;
    Goal* goal = nullptr;
    Score* score = nullptr;
    FlowerStarManager* stars = nullptr;
    UISwipeCounter* swipeCounter = nullptr;
    UITargetShape* targetShape = nullptr;
    NextColourUI* nextColour = nullptr;
    TamoInGame* girl = nullptr;
    TamoInWorld* mapGirl = nullptr;
    Tamo_Points* tamoPoints = nullptr;
    TutorialHighlight* tutorial = nullptr;
    platform::Camera* camera = nullptr;
};

// Makes the scene's objects in the world (the scene manager calls it for "GameScene").
void BuildGameScene(platform::World& world);
// Registers the builder with the world's scene manager under "GameScene".
void RegisterGameScene(platform::World& world);
// The components of the scene built in this world.
GameSceneRefs FindGameScene(platform::World& world);

// How a level is started without the world map.
struct HeadlessLevelOptions {
    // Level and segment texts from outside data/ (--level-file, --segment-file); the names are
    // used in messages about them.
    std::optional<std::string> levelText;
    std::optional<std::string> segmentText;
    std::string levelName = "level file";
    std::string segmentName = "segment file";
    // The level keeper's callbacks: (won, level id, quit to menu) and (level id).
    std::function<void(bool, int, bool)> onComplete;
    std::function<void(int)> onStateSave;
};

// Starts one level the way the world map does (the level is handed to the game mode, which
// begins the game): the record is copied onto a level object of the scene. Builds the scene
// first, and lets it start, when the world has none. The round then sets itself up over the
// next frames; false when the scene could not be found or made.
bool StartLevelHeadless(platform::World& world, const LevelStat& record, const HeadlessLevelOptions& options = {});

// Where the view of the cell at (row, column) is, in world and in screen pixels; none when the
// board has no such cell.
std::optional<platform::Vec3> CellViewWorldPosition(platform::World& world, int row, int col);
std::optional<platform::Vec2> CellViewScreenPosition(platform::World& world, int row, int col);
