#pragma once
// An arrow that points the player somewhere (the world map's arrows): shown in a colour, and
// with `showDiff` turning white after a pause; hidden with a colour that applies a moment later.
// Animator bool "ShowArrow".
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class ArrowPointer : public platform::Component {
public:
    platform::Animator* _Anim = nullptr;
    platform::Color colour{1, 1, 1, 1};
    platform::Color imageColour{1, 1, 1, 1};  // what the arrow's picture is drawn in

    void Show(platform::Color col, bool showDiff);
    void Hide(platform::Color col);

private:
    void CancelTween();
    int tweenId_ = 0;
};
