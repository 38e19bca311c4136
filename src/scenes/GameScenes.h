#pragma once
// The game's scenes by name: each is one registration of its builder with the scene manager,
// which loads them as a player's game does ("GameScene" for the round and the map).
namespace platform {
class World;
}

void RegisterGameScenes(platform::World& world);
