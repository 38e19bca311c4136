#include "progress/TAMO.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

// Kept for the run; saving it with the settings comes with the save system.
bool TAMO::keepEyesOpen = true;

namespace {
// A tap area of the girl: a click on it is a tap on her.
class TamoTapArea : public platform::Component {
public:
    explicit TamoTapArea(TAMO* girl) : girl_(girl) {}
    void OnPointerClick(const platform::PointerEvent&) override { girl_->PointerClicked(); }

private:
    TAMO* girl_;
};
}  // namespace

void TAMO::Start() {
    if (_Anim == nullptr) _Anim = gameObject()->GetComponent<platform::Animator>();
    for (platform::GameObject* area : trigger) {
        if (area != nullptr) area->AddComponent<TamoTapArea>(this);
    }
    MStart();
}

void TAMO::PointerClicked() {
    if (_Anim != nullptr) _Anim->SetTrigger("Tapped");
    if (!setAchievement) SetReward();
}

void TAMO::StartInGame(int, int) {
    if (_Anim != nullptr) _Anim->SetTrigger("Tamo_Intro");
}

void TAMO::SetSnow(bool show) {
    if (_SnowAnim != nullptr) _SnowAnim->SetBool("ShowSnow", show);
}

void TAMO::Lost() {
    if (_Anim != nullptr) _Anim->SetTrigger("ExitLost");
}

void TAMO::Won() {
    if (_Anim != nullptr) _Anim->SetTrigger("ExitWon");
}

void TAMO::ToMenu() {
    if (_Anim != nullptr) _Anim->SetTrigger("ExitToMenu");
}

void TAMO::CompletedGameEyesSet(bool completedGame) {
    const bool open = completedGame && keepEyesOpen;
    if (_Anim != nullptr) _Anim->SetBool("eyesOpen", open);
}
