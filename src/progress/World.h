#pragma once
// One of the map's eight buttons together with the world it stands for: child 0 of its object
// is the button (WorldSelectionBTN), child 1 the world's level keeper with its eight levels,
// child 2 the arrow beside the button, child 3 the level's flowers under it. In world view the
// button shows this world; in level view the button at index i shows level i of the selected
// world. (The engine's own world is platform::World.)
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "progress/MapDream.h"
#include "progress/WorldBtnMode.h"

namespace platform::ui {
class UiButton;
}
class LevelStatManagerBase;
class StarFlowerLevel;
class WorldManager;
class WorldSelectionBTN;

class World : public platform::Component {
public:
    LevelStatManagerBase* _LevelStatM = nullptr;
    WorldManager* _Wm = nullptr;
    int worldNum = 0;
    WorldSelectionBTN* _WorldBTN = nullptr;
    StarFlowerLevel* _StarFlowerLevel = nullptr;
    platform::ui::UiButton* openWorldButton = nullptr;
    bool hasSnow = false;
    WorldBtnMode levelMode = WorldBtnMode::World;
    platform::Color worldBtnColour{1, 1, 1, 1};    // the ring once all 24 flowers are home
    platform::Color worldPetalColour{1, 1, 1, 1};  // the petals then

    // Wires the button (child 0), the flowers (child 3) and the level keeper (child 1), which
    // loads the world and its levels.
    void MStart(std::function<void()> levelCompleteAction, std::function<void(World*)> openWorld,
                std::function<void(World*)> levelSelected, int index, int picture,
                std::function<void()> playingGameEnter, std::function<void(bool, bool)> levelFinished,
                std::function<void(platform::ui::UiButton*, const MapDream*)> dreamSelected);
    // The button was pressed: opens this world in world view, chooses level `worldNum` of the
    // selected world in level view.
    void ButtonPressed();
    // Presses of the button call ButtonPressed from now on (the map's last step at its start).
    void ConnectButton();
    // Refreshes the button: this world in world view; in level view level `worldNum` of
    // `statMan` (the selected world).
    void World_LevelOpen(WorldBtnMode m, const LevelStatManagerBase* statMan);
    void ShowLWorld();
    void ShowLevel();
    // The button's own after-win display and, coming from a level, the level's flowers too.
    void AfterLevelAcheived(bool achieved, bool fromLevel, int flowers, bool worldBtnWait, bool check);
    void JustCompleted();
    void JustUnlocked();
    void ActivateTempUnlocked(bool unlocked, bool worldCondition);
    void ActivateWorld();
    int GetActualLevelID(int i) const;

    int WorldProgress() const;
    int WorldStarsAchieved() const;
    bool ThreeStarWorldAchieved() const;  // all 24 flowers
    bool Unlocked() const;
    bool AllLevelsComplete() const;

protected:
    void OnDestroy() override;

private:
    std::function<void(World*)> openWorld_;
    std::function<void(World*)> levelSelected_;
    platform::Connection pressed_;
};
