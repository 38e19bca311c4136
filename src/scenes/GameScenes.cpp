#include "scenes/GameScenes.h"

#include "platform/scenes/SceneManager.h"
#include "scenes/GameScene.h"

void RegisterGameScenes(platform::World& world) {
    auto& scenes = world.Get<platform::SceneManager>();
    scenes.Register("GameScene", BuildGameScene);
}
