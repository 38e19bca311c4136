#pragma once
// Draws a cell view: its tile and outline, the next-drop highlight, and what its state shows
// (a waiting bubble, stone, glass without a seed, a slide with its direction), with the small
// animations of the view (intro, tap feedback, pop, glass pop, slide, hiding).
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

class XBackground;
class XManager;

namespace art {

class BoardArt;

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
    bool tileDrawn = false;  // the board's picture already holds this cell's tile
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
    BoardArt* boardArt_ = nullptr;
};

// The board's back: one soft plate under every cell in play, so the board reads as one shape.
// While the cells hold still, the plate and the tiles of the cells at rest are one kept
// picture: the screen under the board is painted once instead of twice, and the cells leave
// their tiles out.
class BoardArt : public platform::Drawable {
public:
    BoardArt();
    void Draw(platform::Canvas& canvas) override;
    // Whether this frame's picture of the board holds the tile of that cell.
    bool DrewTile(const XBackground* view) const;

    XManager* board = nullptr;  // found on first use when not given

private:
    struct Plate {
        const XBackground* view = nullptr;
        platform::Vec2 at;
        int tile = 0;  // 0 none, 1 plain, 2 outlined
    };
    void GatherPlates();
    void DrawOnePicture(platform::Canvas& canvas) const;
    void DrawEachPlate(platform::Canvas& canvas) const;

    std::vector<Plate> plates_;
    std::vector<platform::Vec2> lastPlaces_;
    long tiledFrame_ = -1;  // the frame whose picture holds the resting tiles
};

}  // namespace art
