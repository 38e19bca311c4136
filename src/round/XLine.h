#pragma once
// The line that follows the finger while tracing, with a mark for each traced step.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class LineColours;
namespace platform {
class Transform;
}

class XLine : public platform::Component {
public:
    platform::GameObject* fingerParent = nullptr;
    LineColours* _LineCols = nullptr;
    int colour = 0;
    bool clicked = false;
    platform::Vec3 startingPos{};
    bool active = false;
    int numberOfI = 0;
    std::vector<platform::Vec3> oldSegments;
    // The two points of the line: point 0 at the last traced cell, point 1 at the finger.
    platform::Vec3 linePoints[2]{};
    bool lineVisible = false;
    // Marks placed per step: position and turn about the view axis; `playing` while shown.
    struct SegmentMark {
        platform::Vec3 position{};
        float angle = 0;
        bool playing = false;
    };
    std::vector<SegmentMark> marks;  // one per possible step
    bool fingerEffectPlaying = false;
    // What the line's end follows while no finger is down: the board cursor tracing with a
    // keyboard or gamepad (set for its trace, cleared with the line).
    const platform::Transform* follow = nullptr;

    static constexpr float kRaise = 0.075f;

    void StartLine(platform::Vec3 xPosition, int col);
    void AddSegment(platform::Vec3 pos);
    void AddAnimation(int dir, platform::Vec3 pos);
    void RemoveSegment();
    void ResetLine();
    void MUpdate();

protected:
    void Awake() override;
    void Update() override { MUpdate(); }
};
