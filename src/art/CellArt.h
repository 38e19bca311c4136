#pragma once
// Draws a cell view: its tile and outline, the next-drop highlight, and what its state shows
// (a waiting bubble, stone, glass without a seed, a slide with its direction), with the small
// animations of the view (intro, tap feedback, pop, glass pop, slide, hiding).
#include "platform/render/Drawable.h"

class XBackground;
class XManager;

namespace art {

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
