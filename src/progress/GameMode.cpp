/*
 * Hands a chosen level and its two callbacks to the round manager, and starts or continues the
 * game controller. SetLevelForGame must come before PassLevel, which forwards whatever is stored
 * at that moment.
 */
#include "progress/GameMode.h"

#include "platform/scene/GameObject.h"
#include "round/Game.h"
#include "round/RoundManager.h"

platform::WorldLocal<GameMode*> GameMode::instance;

void GameMode::Awake() {
    // The first one to wake keeps the slot; a later one leaves it alone.
    if (instance == nullptr) instance = this;
}

void GameMode::OnDestroy() {
    // A second GameMode being destroyed must not clear the slot of the one still registered.
    if (instance == this) instance = nullptr;
}

void GameMode::SetLevelForGame(LevelStat* lvl, std::function<void(bool, int, bool)> completeAction,
                               std::function<void(int)> levelStateSave) {
    chosenLevel = lvl;
    CompleteAction = std::move(completeAction);
    LevelStateSave = std::move(levelStateSave);
}

void GameMode::AttachRound(RoundManager* rm, Game* game) {
    _Rm = rm;
    _Game = game;
    gameStarted = false;
}

void GameMode::BeginGame() {
    Game* game = _Game != nullptr ? _Game : Game::instance;
    if (game == nullptr) return;
    // The first call after AttachRound runs MStart and later calls run MContinue, because
    // AttachRound clears this flag.
    if (!gameStarted) {
        gameStarted = true;
        game->MStart();
    } else {
        game->MContinue();
    }
}

void GameMode::PassLevel() {
    RoundManager* rm = _Rm != nullptr ? _Rm : RoundManager::instance;
    if (rm != nullptr) rm->DefineFirstRounds(chosenLevel, CompleteAction, LevelStateSave);
}
