#pragma once
// The moods and dreams of the map: under "LevelMoods" one mood per world ("Mood<n>" with its
// "Progress" animation, "Mushrooms" and "Particles"), and under "Dreams" the thought bubble
// "DreamBubble" with the showing parent "DreamShow" and the hidden one "DreamHidden" holding
// each world's dream object "Dream<n>". The moods' settings come from data/moods/moods.json and
// the dreams from data/moods/dreams.json.
class LevelMoodsManager;
class SceneKit;

void BuildMapMoods(const SceneKit& kit, LevelMoodsManager* moods);
