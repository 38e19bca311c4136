#pragma once
// A line drawn through cells, one segment at a time: the base of the tutorial's demonstration
// line. It resets itself before the first frame.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "round/tutorial/StarLine.h"

namespace platform {
class Camera;
}

class XLineBase : public platform::Component {
public:
    GamePlay::Shape_Interaction::StarLine* line = nullptr;
    bool clicked = false;
    int numberOfI = 0;
    platform::Camera* _Cam = nullptr;
    std::vector<platform::Vec3> targets;

    virtual void MStart();
    virtual void StartLine(platform::Vec3 targ, int colour);
    virtual void AddSegment(platform::Vec3 targ);
    virtual void RemoveSegment();
    virtual void LineUpdate() {}
    virtual void ResetLine();

protected:
    void Start() override { MStart(); }
};
