#pragma once
// "GameScene", the world map part: "LevelSelectState" with the map's keeper (WorldManager),
// "WorldParent" with the eight worlds "World0".."World7" (each: "WorldButton<n>", the world's
// level keeper "Levels<n>" with its levels, "Arrow<n>", "StarFlowerLevel<n>"), the back button
// "WorldBackButton", the guide "UIGuideProgress", the gamepad ring "WorldControllerSelection",
// "WorldTouch" and "LevelMoods", and the camera's map animator "WorldCamera" under "Main Camera".
// The girls and the round's parts must be built first: the map is wired to them.
class LevelRecords;
class SceneKit;

void BuildMapScene(const SceneKit& kit, const LevelRecords& records);
// A level started from outside the map: the map, if the scene has one, steps aside for it.
void HideMapForLevel();
