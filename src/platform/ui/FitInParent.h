#pragma once
// Shrinks an element (never grows it) so that its size, plus a margin, fits inside its parent's
// rectangle: a panel made for a landscape window still fits a narrow portrait one.
#include "platform/scene/Component.h"

namespace platform::ui {

class FitInParent : public Component {
public:
    float margin = 24;
    void FitNow();

protected:
    void LateUpdate() override { FitNow(); }
};

}  // namespace platform::ui
