/*
 * Shows the win panel with its score, star count and music, and puts it back afterwards. Awake
 * records the panel's height, which ResetPos later restores; x and z are left as they are.
 */
#include "round/WinPanel.h"

#include <string>

#include "audio/SoundController.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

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
    audio::SoundController::Instance().PlayNewSound(audio::Music::LevelComplete);
    audio::SoundController::Instance().RemoveOldSound();
}

// Plays the sound right away; the timing is up to the caller.
void WinPanel::DelayStarSound(int starNum) { audio::SoundController::Instance().PlayNewSound(audio::WinStar(starNum)); }

void WinPanel::ResetPos() {
    if (_Anim != nullptr) {
        _Anim->SetBool("Show", false);
        _Anim->SetInteger("Stars", 1);
    }
    transform().localPosition.y = defaultPos;
}
