#pragma once
// The keyboard and gamepad part of "GameScene": the board cursor and its view, the controller
// kind the prompts follow, and the gamepad rumble, wired to the round's parts.
class SceneKit;

void BuildControllerPlay(const SceneKit& kit);
