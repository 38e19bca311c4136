#pragma once
// Where a captured seed's spirit flies (the statue of its colour) and who is told when it
// arrives; the board steers the spirit without knowing what it flies to.
#include "platform/core/Math.h"

class SpiritTarget {
public:
    virtual ~SpiritTarget() = default;
    virtual platform::Vec3 SpiritTargetPosition() const = 0;
    virtual void SpiritArrived() = 0;
};
