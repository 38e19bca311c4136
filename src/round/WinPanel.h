/*
 * Holds the panel's score text and the height to return to, which is 0 until Awake has run, so
 * ResetPos must come after it.
 */
#pragma once
// The panel shown by the win animations.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class WinPanel : public platform::Component {
public:
    float defaultPos = 0;
    platform::Animator* _Anim = nullptr;
    std::string totalScoreText;

    void Show_Panel(int score, int totalScoreTM, int ratingNum);
    void DelayStarSound(int starNum);
    void ResetPos();

protected:
    void Awake() override;
};
