#pragma once
// Switches the grid layout of its own object off one frame after it starts, so the positions
// the layout gave its children stay as they are.
#include "platform/scene/Component.h"

class GridLayoutControl : public platform::Component {
protected:
    void Start() override;

private:
    platform::Routine TurnOffLayout();
};
