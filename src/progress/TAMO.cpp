/*
 * Holds the girl's common behaviour: animation triggers for taps, snow and the end of a round, and
 * one eyes-open flag shared by her views and kept in two save stores. Start finds the animator,
 * puts a tap component on the trigger objects, loads the flag and then hands over to the MStart
 * hook. A click travels from a tap area to PointerClicked and on to the SetReward hook.
 */
#include "progress/TAMO.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "progress/SaveKeys.h"
#include "progress/SaveStores.h"

platform::WorldLocal<bool> TAMO::keepEyesOpen{true};

void TAMO::LoadEyesSetting() {
    const std::string key = SaveKeys::File(kEyesFile);
    // An existing legacy file wins: its value is copied into the save store, so both agree after
    // loading.
    if (SaveStores::LegacyExists(key)) {
        keepEyesOpen = SaveStores::LegacyLoadBool(key, true);
        SaveStores::StoreSave("keepEyesOpen", keepEyesOpen, SaveKeys::StoreFile(kEyesFile));
        return;
    }
    keepEyesOpen = true;
    SaveEyesSetting();
}

void TAMO::SaveEyesSetting() {
    SaveStores::LegacySave(SaveKeys::File(kEyesFile), keepEyesOpen);
    SaveStores::StoreSave("keepEyesOpen", keepEyesOpen, SaveKeys::StoreFile(kEyesFile));
}

void TAMO::SetDefaultValues() {
    keepEyesOpen = true;
    SaveEyesSetting();
}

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
    // Loaded before MStart, so an override can already rely on the flag.
    LoadEyesSetting();
    MStart();
}

void TAMO::PointerClicked() {
    if (_Anim != nullptr) _Anim->SetTrigger("Tapped");
    // The hook is called on each tap until setAchievement is true. Nothing in this class sets it,
    // so an override has to, as TamoInWorld does.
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
    // Both conditions are needed, and the game's state never alters the setting: completedGame
    // false with keepEyesOpen true shows closed eyes but still saves true.
    const bool open = completedGame && keepEyesOpen;
    SaveEyesSetting();
    if (_Anim != nullptr) _Anim->SetBool("eyesOpen", open);
}
