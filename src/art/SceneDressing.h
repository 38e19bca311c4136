#pragma once
// Dresses a scene of the game for the window as it comes in: the board and the map of
// "GameScene", the pictures of the two story scenes. A scene the art does not know stays bare.
#include <string_view>

namespace platform {
class World;
}

void DressScene(platform::World& world, std::string_view scene);
