/*
 * Runs a board flower from blossoming to falling or going back to its place, and mirrors its look
 * onto the partner flower on the map. The animator is woken before a trigger is set and put to
 * sleep again once the flower is reset.
 */
#include "progress/TamoFlower.h"

#include "audio/SoundController.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "progress/TamoFlowerInMenu.h"
#include "round/Tamo_Points.h"

void TamoFlower::SetParent(Tamo_Points* points, Flower* partner) {
    _parent = points;
    SetPartner(partner);
    if (partner != nullptr) partner->SetPartner(this);
}

void TamoFlower::ReturnFlower() {
    if (_parent != nullptr) _parent->PlaceFlowerBack(this);
}

void TamoFlower::BlossomFlower(int flowerS) {
    SetHornFlower(flowerS);
    if (_partnerFlower != nullptr) {
        _partnerFlower->SetHornFlower(flowerS);
        // Marks the map flower as earned; TamoInWorld shows and launches only flowers with this
        // flag.
        if (auto* menu = dynamic_cast<TamoFlowerInMenu*>(_partnerFlower)) menu->activated = true;
    }
    blossomShown = true;
    WakeAnimator();
    if (_Anim != nullptr) _Anim->SetTrigger("Activate");
    audio::SoundController::Instance().PlayNewSound(audio::Effect::Blossom);
    gameObject()->SetAsLastSibling();
}

void TamoFlower::LevelReset() {
    blossomShown = false;
    isOnHorn = false;
    // The flower is passed as a parameter because the coroutine keeps its parameters, while a
    // capture would die with the lambda.
    StartRoutine([](TamoFlower* self) -> platform::Routine {
        co_await platform::Seconds{2.0f};
        // Cancelled first, or a move still running could overwrite the restored position.
        platform::Tween::Cancel(self->moveTweenId);
        self->transform().localPosition = self->defaultPosition;
        if (self->_Anim != nullptr) self->_Anim->SetTrigger("Default");
        // Cleared again in case the flower was put on the horn during the two seconds.
        self->isOnHorn = false;
        self->SleepAnimator();
    }(this));
}

void TamoFlower::SetPhysics() {
    WakeAnimator();
    if (_Anim != nullptr) _Anim->SetTrigger("Fall");
    isOnHorn = false;
}
