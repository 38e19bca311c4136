#pragma once
// Fades an object and everything under it together: its alpha multiplies the alpha of every
// drawable on the object and its descendants (and of nested groups).
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenTargets.h"

namespace platform {

class CanvasGroup : public Component, public AlphaTarget {
public:
    float alpha = 1;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = Clamp01(value); }
};

}  // namespace platform
