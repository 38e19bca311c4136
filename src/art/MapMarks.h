#pragma once
// The small marks of the map's buttons and controls: the lock (and its breaking apart), the gold
// completed mark, a level's dream, and the arrow pointing at a button.
#include "art/ArtPaint.h"

namespace art {

// A padlock `size` tall; `breakT` in 0..1 breaks it apart (the shackle springs off, the halves
// fall away, shards fly), below 0 it is whole.
void DrawLock(Canvas& canvas, Vec2 centre, float size, float breakT = -1);
// A gold round badge with a tick.
void DrawCompletedMark(Canvas& canvas, Vec2 centre, float radius);
// A little crescent moon in a bubble: the level's dream, bobbing.
void DrawDreamMark(Canvas& canvas, Vec2 centre, float radius, float time);
// An arrow of `length` whose tip is at `tip`, pointing along `direction` (a unit vector).
void DrawPointer(Canvas& canvas, Vec2 tip, Vec2 direction, float length, Color colour);

}  // namespace art
