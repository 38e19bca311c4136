/*
 * Ties three scene names to their builder functions; "GameScene" must stay equal to the literal
 * that TakeJourneySnapshot compares with.
 */
#include "scenes/GameScenes.h"

#include "platform/scenes/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/StoryScenes.h"

void RegisterGameScenes(platform::World& world) {
    auto& scenes = world.Get<platform::SceneManager>();
    scenes.Register("Intro-Narrative", BuildIntroNarrative);
    scenes.Register("GameScene", BuildGameScene);
    scenes.Register("End-Narrative", BuildEndNarrative);
}
