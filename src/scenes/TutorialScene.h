#pragma once
// The tutorial's part of the game scene: the overlay with its cell highlights, the hand, the
// demonstration line and the button prompts, hidden until a tutorial level starts.
class SceneKit;
class SceneRefs;

void BuildTutorial(const SceneKit& kit);
void WireTutorial(const SceneRefs& refs);
