#pragma once
// The girl's animation-state behaviours: blink, tap reaction, yawn, and the scenery intro.
#include "platform/anim/Animator.h"
#include "platform/core/WorldLocal.h"
#include "round/ShowFlower.h"

class TamoBlink : public platform::StateBehaviour {
public:
    float waitingTime = 1;
    bool waiting = false;
    void OnStateEnter(platform::Animator& animator, int layer) override;
    void OnStateUpdate(platform::Animator& animator, int layer) override;
};

class TamoTapLogic : public platform::StateBehaviour {
public:
    static platform::WorldLocal<int> previousTap;
    void OnStateEnter(platform::Animator& animator, int layer) override;
};

class YawnTimer : public platform::StateBehaviour {
public:
    float maxYawn = 10;
    float yawnTimer = 10;
    void OnStateEnter(platform::Animator& animator, int layer) override;
    void OnStateUpdate(platform::Animator& animator, int layer) override;
};

class mushroomIntro : public RandomDelayTrigger {
public:
    mushroomIntro() : RandomDelayTrigger(0.8f, "shroom-intro") {}
};

// Registers the behaviours by name ("TamoBlink", "TamoTapLogic", "YawnTimer", "mushroomIntro",
// "ShowFlower") so animator controllers can attach them.
void RegisterTamoBehaviours();
