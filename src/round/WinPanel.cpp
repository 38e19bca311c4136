#include "round/WinPanel.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "round/RoundSound.h"

void WinPanel::Awake() {
    defaultPos = transform().localPosition.y;
    if (_Anim == nullptr) _Anim = gameObject()->GetComponent<platform::Animator>();
}

void WinPanel::Show_Panel(int score, int, int ratingNum) {
    totalScoreText = std::to_string(score);
    if (_Anim != nullptr) {
        _Anim->SetBool("Show", true);
        _Anim->SetInteger("Stars", ratingNum);
    }
    RoundSound::Music(3);
    RoundSound::Named("remove old sound");
}

void WinPanel::DelayStarSound(int starNum) { RoundSound::Sfx(starNum + 6); }

void WinPanel::ResetPos() {
    if (_Anim != nullptr) {
        _Anim->SetBool("Show", false);
        _Anim->SetInteger("Stars", 1);
    }
    transform().localPosition.y = defaultPos;
}
