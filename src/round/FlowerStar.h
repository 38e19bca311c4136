#pragma once
// One flower star: appears in the girl's hand, rides a seed, loses a petal per capture, and is
// won when its own seed is captured.
#include <functional>

#include "platform/scene/Component.h"

class X;
namespace platform {
class Animator;
}

class FlowerStar : public platform::Component {
public:
    enum seedState : int { NotInUse = 0, OnTamo = 1, OnSeed = 2, OnComplete = 3, OnDeath = 4 };

    seedState sState = NotInUse;
    int moveCount = 0;
    int iD = 0;
    X* connectedX = nullptr;
    int seedCol = 0;
    int flowerCol = 0;
    int flowerSprites = 0;  // the petal sprite set in use (colour number; 4 = default)
    platform::Animator* _Anim = nullptr;
    bool particlesPlaying = false;
    platform::GameObject* endParent = nullptr;
    std::function<void(FlowerStar*)> swipedComplete;
    std::function<void(FlowerStar*)> resetCalled;
    std::function<void(int, int)> ChangeCol;
    int moveTweenId = 0;
    int rotateTweenId = 0;
    int scaleTweenId = 0;

    seedState SState() const { return sState; }

    void MStart(std::function<void(FlowerStar*)> swiped, std::function<void(FlowerStar*)> reset,
                std::function<void(int, int)> changeCol, platform::GameObject* endParent_, int id);
    void SetState(seedState state);
    void SetX(X* x, int flowerCol_, int seedCol_, int petals);
    void IncreaseMove();
    void OnSwipe(bool v);
    void Swiped();
    void Finished();
    void ChangeColour(int colourX);
    void ResetLevel();
    void MoveToStatue(platform::GameObject* parent);
    void SetToStatue();
    void MoveComplete();

protected:
    void Awake() override;
};
