#pragma once
// How much larger than its own size each text of the screen interface is drawn: 1 as made, more
// for a player who reads better with bigger print. The game's settings set it; every UiText
// reads it as it draws, and the layouts that make room for their texts read it as they are built.
#include "platform/scene/World.h"

namespace platform::ui {

class TextScale : public System {
public:
    explicit TextScale(World&) {}
    void OnPhase(Phase, World&) override {}

    float factor = 1;
};

}  // namespace platform::ui
