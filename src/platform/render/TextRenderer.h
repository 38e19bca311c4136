#pragma once
// A text on an object: UTF-8, in the Latin or the CJK face (the caller picks CJK for Chinese).
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/TextStyle.h"
#include "platform/tween/TweenTargets.h"

namespace platform {

class TextRenderer : public Drawable, public AlphaTarget {
public:
    std::string text;
    float size = 0.5f;  // the font's size in world units
    Color color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::MiddleCenter;
    Font font = Font::Latin;
    Vec2 offset;  // where the aligned point sits, in the object's units
    float alpha = 1;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = Clamp01(value); }

    // The text's box in the object's units.
    Vec2 Measure() const;

    void Draw(Canvas& canvas) override;
};

}  // namespace platform
