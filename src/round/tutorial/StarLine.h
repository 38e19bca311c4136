#pragma once
// The drawn line of the tutorial's demonstration: its points and whether it shows (mirrored to
// its animator's bool "show").
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

namespace GamePlay::Shape_Interaction {

class StarLine : public platform::Component {
public:
    std::vector<platform::Vec3> lineRenderer;  // the points, in order
    platform::Animator* lineAnim = nullptr;

    bool ShowLine() const { return showLine; }
    void SetShowLine(bool show);

private:
    bool showLine = false;
};

}  // namespace GamePlay::Shape_Interaction
