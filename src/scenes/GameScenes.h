#pragma once
// The game's scenes by name: each is one registration of its builder with the scene manager,
// which loads them as a player's game does ("Intro-Narrative" first, "GameScene" for the round
// and the map, "End-Narrative" after the last level).
namespace platform {
class World;
}

void RegisterGameScenes(platform::World& world);
