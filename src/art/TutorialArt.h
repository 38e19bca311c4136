#pragma once
// The tutorial's pictures: a soft veil over the board that leaves the cells of the step clear,
// a glowing frame on each of those cells, the demonstration line with its drifting sparkles and
// the hand that draws it or taps on the column to throw into. Each fades in and out with its
// animator's flag.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

class TutorialCellHighlight;
class TutorialHighlight;
class TutorialLines;
class UITutorial;
class XManager;
namespace GamePlay::Shape_Interaction {
class StarLine;
}
namespace platform {
class Animator;
}

namespace art {

// Moves `value` towards `target` by `rate` per second.
float FadeTowards(float value, bool target, float rate, float deltaTime);

class TutorialOverlayArt : public platform::Drawable {
public:
    TutorialOverlayArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    platform::Animator* anim_ = nullptr;
    TutorialHighlight* tutorial_ = nullptr;
    XManager* board_ = nullptr;
    float shown_ = 0;
};

class CellHighlightArt : public platform::Drawable {
public:
    CellHighlightArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    TutorialCellHighlight* highlight_ = nullptr;
    float shown_ = 0;
};

class DemoLineArt : public platform::Drawable {
public:
    DemoLineArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    GamePlay::Shape_Interaction::StarLine* line_ = nullptr;
    std::vector<platform::Vec2> points_;
};

class TutorialHandArt : public platform::Drawable {
public:
    TutorialHandArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    UITutorial* hand_ = nullptr;
    float shown_ = 0;
    float swipe_ = 0;  // 0 tapping pose, 1 swiping pose
};

}  // namespace art
