#include "art/SceneDressing.h"

#include "art/GameSceneArt.h"

void DressScene(platform::World& world, std::string_view scene) {
    if (scene == "GameScene") DressGameScene(world);
}
