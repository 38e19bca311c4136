#pragma once
// The sleeping girl, common to her board and world-map views: taps, the eyes-open setting and
// her common reactions.
#include <vector>

#include "platform/scene/Component.h"

namespace platform { class Animator; }

class TAMO : public platform::Component {
public:
    platform::Animator* _Anim = nullptr;
    platform::Animator* _SnowAnim = nullptr;
    std::vector<platform::GameObject*> trigger;   // the tap areas
    static bool keepEyesOpen;
    bool setAchievement = false;

    virtual void MStart() {}
    virtual void SetReward() {}
    virtual void StartInGame(int worldNUm, int LevelNum);
    virtual void Lost();
    virtual void Won();

    void PointerClicked();
    void SetSnow(bool show);
    void ToMenu();
    void CompletedGameEyesSet(bool completedGame);

protected:
    void Start() override;
};
