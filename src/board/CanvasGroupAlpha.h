#pragma once
// The alpha of a group of visuals (a seed's body, a cell's outline): 0 hides them all, 1 shows
// them. Alpha tweens drive it.
#include "platform/scene/Component.h"
#include "platform/tween/TweenTargets.h"

class CanvasGroupAlpha : public platform::Component, public platform::AlphaTarget {
public:
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
};
