#pragma once
// Draws the board cursor of keyboard and gamepad play: a glowing frame of rounded corner
// brackets around the cursor's cell, breathing gently, brighter with sparkles at its corners
// while it traces, with a little shake when a move or press is refused and a ring when it taps.
#include "platform/render/Drawable.h"

class CursorCell;

namespace art {

class CursorArt : public platform::Drawable {
public:
    CursorArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    CursorCell* cursor_ = nullptr;
};

}  // namespace art
