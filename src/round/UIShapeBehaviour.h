#pragma once
// A shape icon made of four small seeds (children tagged "UISmallX").
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class UIShapeBehaviour : public platform::Component {
public:
    std::vector<platform::GameObject*> _xImage;
    std::vector<platform::Vec3> _xImageLocs;
    std::vector<float> _UIImages;  // the alpha of each small seed
    std::vector<int> tweenIds;

    void Collect();
    void ApplyAlpha(float alphaVal);
    void ApplyZeroAlpha();
    void AnimReset();
    void Remove();
    void Animate() {}
    void AnimateRemove() {}

protected:
    void Awake() override { Collect(); }
};
