#pragma once
// The base of every horn flower: the board girl's and the world-map girl's.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class Flower : public platform::Component {
public:
    platform::Animator* _Anim = nullptr;
    int FlowerTypeSpriteImage = -1;  // the blossom picture (colour sprite), -1 hidden
    bool blossomShown = false;
    platform::Vec3 defaultPosition{};
    bool isOnHorn = false;
    Flower* _partnerFlower = nullptr;

    platform::Vec3 DefaultPosition() const { return defaultPosition; }
    void SetHornFlower(int flowerS) { FlowerTypeSpriteImage = flowerS; }
    void OnHorn() { isOnHorn = true; }
    virtual void SetPartner(Flower* flower) { _partnerFlower = flower; }
    virtual void MStart();

    // A flower at rest has nothing to animate: its animator sleeps until it blossoms or falls,
    // so a girl with many flower places costs nothing per frame.
    void WakeAnimator();
    void SleepAnimator();
};
