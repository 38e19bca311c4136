/*
 * Declares a component driven by two int states, GameState for the play and pause steps and
 * MENUSTATE for whether a menu is up, which Update reads together every frame.
 */
#pragma once
// The scene's pause keeper: runs the game controller's frame step while playing.
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class Game;

class GameManager : public platform::Component {
public:
    enum GameStates : int { STARTING = 0, PLAYING = 1, PAUSING = 2, PAUSED = 3, UNPAUSING = 4 };
    enum MenuStates : int { INMENU = 0, INGAME = 1 };

    int GameState = STARTING;
    int MENUSTATE = INGAME;
    // True until Begin clears it, so a manager that has not begun reports itself paused.
    bool isPaused = true;
    Game* _Game = nullptr;
    static platform::WorldLocal<bool> PlaySounds;
    static platform::WorldLocal<bool> PlaySoundEffects;
    static platform::WorldLocal<int> NumberOfColours;

    void Begin();
    void MenuPauseGame();
    void MenuUnPauseGame();
    void SetGameState(int s) { GameState = s; }
    void SetMenuState(int s) { MENUSTATE = s; }
    // Sets the flag alone: GameState stays as it is, so Update goes on calling MUpdate.
    void PauseGame() { isPaused = true; }
    void UnPauseGame() { isPaused = false; }
    bool IsPaused() const { return isPaused; }

protected:
    void Update() override;
};
