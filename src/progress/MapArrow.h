#pragma once
// The arrow beside one map button: pointed at the button last chosen, in the colour of the last
// outcome, fading back to white after a win or a loss.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class MapArrow : public platform::Component {
public:
    platform::Animator* _Anim = nullptr;  // bool "ShowArrow"
    bool shown = false;
    int colourIndex = 0;  // the outcome whose colour it shows: 0 started or quit, 1 won, 2 failed
    platform::Color colour{1, 1, 1, 1};

    // Shown in `tint`; with `fadeToWhite` it turns back to white over 1.2 s after 2.2 s.
    void Show(int index, platform::Color tint, bool fadeToWhite);
    // Hidden; its colour becomes `tint` after 0.3 s.
    void Hide(int index, platform::Color tint);

private:
    platform::Routine FadeBack();
    platform::Routine TintLater(platform::Color tint);
    platform::RoutineHandle tinting_;
};
