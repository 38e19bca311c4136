#pragma once
// "GameScene", the round part: the board with its cell container, the thrower and its launchers,
// the statues, the girl and her horn flowers, the flower stars and the round's displays, all
// made from code with the layout and tunables of data/scenes/.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "scenes/SceneRefs.h"

namespace platform {
class World;
}
class LevelStat;

// Makes the scene's objects in the world (the scene manager calls it for "GameScene"): the
// round's parts, wired together, and the world keepers of data/levels.json.
void BuildGameScene(platform::World& world);
// Whether the scene is made in the current world with the world keepers (yes unless told). A
// level from outside the map played on its own (a level record file, the level bot's games)
// leaves them out, so no world's progress is read or written for it.
void SetGameSceneWorldKeepers(bool with);
// The table of the scene built in this world: its components by type, e.g.
// FindGameScene(world).Get<XManager>() (null where the scene has none).
const SceneRefs& FindGameScene(platform::World& world);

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
// begins the game): the record is copied onto a level object of the scene. The scene must be
// loaded and started (a frame run since); the round then sets itself up over the next frames.
// False when the world has no game scene.
bool StartLevelHeadless(platform::World& world, const LevelStat& record, const HeadlessLevelOptions& options = {});

// Where the view of the cell at (row, column) is, in world and in screen pixels; none when the
// board has no such cell.
std::optional<platform::Vec3> CellViewWorldPosition(platform::World& world, int row, int col);
std::optional<platform::Vec2> CellViewScreenPosition(platform::World& world, int row, int col);
