#pragma once
// Draws a goal statue: a sleeping stone guardian in its colour on a pedestal, with the seeds it
// still needs on a badge. It rises in, wobbles when a spirit arrives, wakes when traced seeds of
// its colour light up, sits in ice while its glass is unbroken, and glows with a tick once its
// goal is met.
#include "platform/render/Drawable.h"

class GoalCounter;

namespace art {

class StatueArt : public platform::Drawable {
public:
    StatueArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    GoalCounter* statue_ = nullptr;
};

}  // namespace art
