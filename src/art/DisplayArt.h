#pragma once
// The round's displays: the moves counter (its number turning warm, then red, as the moves run
// low; it wobbles at each move and spins at a shuffle), the target-shape card with the icon of
// the shape to trace (flashing green for a match, shaking red for a wrong shape, popping in a
// new one), the next-colour bubble, and the win card.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

class UISwipeCounter;
class UITargetShape;
class NextColourUI;
class WinPanel;
struct ArtStyle;

namespace art {

class MovesCounterArt : public platform::Drawable {
public:
    MovesCounterArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    // Where, in the world, the player is told that progress cannot be saved.
    static constexpr platform::Vec2 kSavingTroubleAt{0.6f, -4.62f};
    void DrawSavingTrouble(platform::Canvas& canvas, const ArtStyle& style) const;
    UISwipeCounter* counter_ = nullptr;
};

class TargetShapeArt : public platform::Drawable {
public:
    TargetShapeArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    UITargetShape* display_ = nullptr;
};

class NextColourArt : public platform::Drawable {
public:
    NextColourArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    NextColourUI* display_ = nullptr;
};

// Drawn in the middle of the view, wherever the panel object sits.
class WinPanelArt : public platform::Drawable {
public:
    WinPanelArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    WinPanel* panel_ = nullptr;
};

// The cells of a shape's icon, from the first step sequence it accepts: (column, row) offsets
// centred on the origin, one unit apart.
std::vector<platform::Vec2> ShapeIconCells(int shapeNumber);

}  // namespace art
