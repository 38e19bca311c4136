/*
 * Chooses by scene name: "GameScene" gets DressGameScene, any other name gets DressStoryScene.
 */
#include "art/SceneDressing.h"

#include "art/GameSceneArt.h"
#include "art/StoryArt.h"

void DressScene(platform::World& world, std::string_view scene) {
    if (scene == "GameScene") {
        DressGameScene(world);
    } else {
        DressStoryScene(world);
    }
}
