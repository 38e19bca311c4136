#pragma once
// Draws a cell view: its tile and outline, the next-drop highlight, and what its state shows
// (a waiting bubble, stone, glass without a seed, a slide with its direction), with the small
// animations of the view (intro, tap feedback, pop, glass pop, slide, hiding).
#include "platform/render/Drawable.h"

class XBackground;
class XManager;

namespace art {

// What a cell's state looks like, centred on the origin and `size` wide: its tile, stone, glass,
// waiting bubble, slide or swirl, at `time` seconds into their small loops.
struct CellFace {
    int state = 0;
    float size = 1;
    float time = 0;
    float flash = 0;         // a slide's arrow lit up, 0 to 1
    bool outlined = true;    // the tile's rim
    bool seedInIce = false;  // the seed draws the glass over itself
    bool bubble = false;     // a bubble waits here whatever the state
};
void DrawCellFace(platform::Canvas& canvas, const CellFace& face);

class CellArt : public platform::Drawable {
public:
    CellArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    XBackground* view_ = nullptr;
};

// The board's back: one soft plate under every cell in play, so the board reads as one shape.
class BoardArt : public platform::Drawable {
public:
    BoardArt();
    void Draw(platform::Canvas& canvas) override;

    XManager* board = nullptr;  // found on first use when not given
};

}  // namespace art
