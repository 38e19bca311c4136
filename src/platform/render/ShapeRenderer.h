#pragma once
// A filled and/or outlined shape: circle, ellipse, rounded rectangle or polygon.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/tween/TweenTargets.h"

namespace platform {

enum class ShapeKind { Circle, Ellipse, RoundedRect, Polygon };

class ShapeRenderer : public Drawable, public AlphaTarget {
public:
    ShapeKind shape = ShapeKind::Circle;
    Vec2 offset;               // the shape's centre in the object's units
    float radius = 0.5f;       // circle
    Vec2 size{1, 1};           // ellipse and rounded rectangle: full width and height
    float cornerRadius = 0;    // rounded rectangle
    float rotation = 0;        // degrees, ellipse and rounded rectangle
    std::vector<Vec2> points;  // polygon, either winding, convex or not

    bool filled = true;
    Color fillColor{1, 1, 1, 1};
    float outlineWidth = 0;  // world units; 0 draws no outline
    Color outlineColor{0, 0, 0, 1};
    float alpha = 1;  // multiplies both colours

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = Clamp01(value); }

    void Draw(Canvas& canvas) override;
};

}  // namespace platform
