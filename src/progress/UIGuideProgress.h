#pragma once
// The progress guide of the map: counts worlds (or levels) through its animation, whose triggers
// are a letter prefix and a number ("s3" shows 3 in the normal form, "gp5" 5 between levels).
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class UIGuideProgress : public platform::Component {
public:
    int Progress = 0;
    platform::Animator* _Anim = nullptr;  // found on its own object when not set
    bool fadedIn = false;                 // the last fade asked for

    // The map's start: shows n after 3.5 s.
    void InitAnim(int n);
    // The normal form: shows n after 1 s; a guide not active in the scene only stores n.
    void SetProgressAnim(int n);
    // Between levels: moves straight to n.
    void SetBetweenLevelsAnim(int n);
    void DoFadeAnim(bool fadeIn);

protected:
    void Awake() override;

private:
    platform::Routine DelayedShow(float delay);
    platform::Routine BetweenLevels();
    platform::Animator* Anim();
};
