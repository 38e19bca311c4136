/*
 * Moves the game between playing and paused one frame at a time. The menu calls record a request
 * in GameState and change the controller's input mode at once; the next Update with MENUSTATE at
 * INGAME settles the request.
 */
#include "progress/GameManager.h"

#include "platform/scene/GameObject.h"
#include "round/Game.h"

platform::WorldLocal<bool> GameManager::PlaySounds{true};
platform::WorldLocal<bool> GameManager::PlaySoundEffects{true};
platform::WorldLocal<int> GameManager::NumberOfColours{4};

void GameManager::Begin() {
    isPaused = false;
    GameState = PLAYING;
    MENUSTATE = INGAME;
}

void GameManager::MenuPauseGame() {
    GameState = PAUSING;
    MENUSTATE = INMENU;
    // The wired controller wins; without one the shared instance is used, and with neither just
    // the two states change.
    if (Game* game = _Game != nullptr ? _Game : Game::instance) game->gameInputMode = Game::PAUSED;
}

void GameManager::MenuUnPauseGame() {
    GameState = UNPAUSING;
    MENUSTATE = INGAME;
    if (Game* game = _Game != nullptr ? _Game : Game::instance) game->gameInputMode = Game::PLAYERINPUT;
}

void GameManager::Update() {
    // While a menu is up the frame ends here, so the controller gets no MUpdate and a pending
    // GameState waits.
    if (MENUSTATE != INGAME) return;
    switch (GameState) {
        case PLAYING:
            if (Game* game = _Game != nullptr ? _Game : Game::instance) game->MUpdate();
            break;
        case PAUSING:
            GameState = PAUSED;
            isPaused = true;
            break;
        case UNPAUSING:
            // This frame just settles the state; MUpdate runs again from the next one.
            GameState = PLAYING;
            isPaused = false;
            break;
        default: break;
    }
}
