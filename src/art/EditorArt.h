#pragma once
// The level editor's pictures, in the game's own look: a board cell as the round shows it (its
// state, its starting seed, frozen under glass or waiting in a bubble) with the editor's marks
// for shuffle segments, and the night sky behind the editor.
#include "platform/render/Canvas.h"

namespace art {

struct EditorCell {
    int state = 0;
    int seed = -1;    // colour 0..3, -1 none
    int segment = 0;  // 0 none, 1 in a segment, 2 opens its segment
    bool hover = false;
};

// One cell `size` wide centred on `centre`, `time` seconds into its small loops.
void DrawEditorCell(platform::Canvas& canvas, platform::Vec2 centre, float size, const EditorCell& cell, float time);
// A seed of colour 0..3 alone, `size` across: the palette's swatch.
void DrawSeedSwatch(platform::Canvas& canvas, platform::Vec2 centre, float size, int colour);
// The sky from `min` to `max`, the board's plate behind it.
void DrawEditorSky(platform::Canvas& canvas, platform::Vec2 min, platform::Vec2 max);
void DrawBoardPlate(platform::Canvas& canvas, platform::Vec2 centre, platform::Vec2 size, float corner);

}  // namespace art
