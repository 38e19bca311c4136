#pragma once
// The alpha of a group of visuals (a seed's body, its canvas): 0 hides them all, 1 shows them.
#include "platform/scene/Component.h"

class CanvasGroupAlpha : public platform::Component {
public:
    float alpha = 1;
};
