#pragma once
// Carries the chosen level from the world map (or the headless runner) to the round. It lives on
// the game-control object, which is kept across scene changes.
#include <functional>

#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class LevelStat;
class RoundManager;
class Game;

class GameMode : public platform::Component {
public:
    LevelStat* chosenLevel = nullptr;
    std::function<void(bool, int, bool)> CompleteAction;
    std::function<void(int)> LevelStateSave;
    RoundManager* _Rm = nullptr;
    Game* _Game = nullptr;
    bool gameStarted = false;
    static platform::WorldLocal<GameMode*> instance;

    void SetLevelForGame(LevelStat* lvl, std::function<void(bool, int, bool)> completeAction,
                         std::function<void(int)> levelStateSave);
    // A new "GameScene" is in place: its round manager and game controller are the ones to
    // start, and the first level after the load starts the controller afresh.
    void AttachRound(RoundManager* rm, Game* game);
    void BeginGame();
    void PassLevel();
    LevelStat* SelectedLevel() const { return chosenLevel; }

protected:
    void Awake() override;
    void OnDestroy() override;
};
