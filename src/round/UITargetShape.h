#pragma once
// The target-shape display: shows the head of the target queue and reacts to traces.
#include <array>

#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class UITargetShape : public platform::Component {
public:
    platform::Animator* _Anim = nullptr;
    std::array<platform::Animator*, 7> _ShapeGoalAnimators{};
    int currentShape = 0;
    bool changingShape = false;
    bool initShape = false;

    void InitiateShapes(int shapeNum);
    platform::Routine SetInitiateShapes();
    platform::Routine ShowNextShape(int shapeNum);
    void StartShowNextShape(int shapeNum) { StartRoutine(ShowNextShape(shapeNum)); }
    void WrongShape();
    void HideShape();
    void ResetShapeAnims(int checkAllBUt);
};
