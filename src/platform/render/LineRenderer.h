#pragma once
// A line through points, with round corners and ends, in one colour or a gradient.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/tween/TweenTargets.h"

namespace platform {

class LineRenderer : public Drawable, public AlphaTarget {
public:
    std::vector<Vec2> points;
    bool useWorldSpace = false;  // points in world units rather than the object's
    bool loop = false;           // closes back to the first point
    float width = 0.1f;
    // From the first point to the last, evenly by length along the line...
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    // ...unless every point has its own colour here.
    std::vector<Color> colors;
    float alpha = 1;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = Clamp01(value); }

    // The colour each point is drawn with.
    std::vector<Color> PointColors() const;

    void Draw(Canvas& canvas) override;
};

}  // namespace platform
