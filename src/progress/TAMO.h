#pragma once
// The sleeping girl, common to her board and world-map views: taps, the eyes-open setting and
// her common reactions.
#include <vector>

#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}
class ShakeEffect;

class TAMO : public platform::Component {
public:
    static constexpr const char* kEyesFile = "Tamo/eyes.es";
    platform::Animator* _Anim = nullptr;
    platform::Animator* _SnowAnim = nullptr;
    ShakeEffect* _Shake = nullptr;               // shakes the view when she reacts strongly
    std::vector<platform::GameObject*> trigger;  // the tap areas
    static platform::WorldLocal<bool> keepEyesOpen;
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

    // The eyes-open setting in both save stores: legacy "Tamo/eyes.es" (its own marker) and the
    // save store's "Tamo/eyes.es3", key "keepEyesOpen". Missing: true, saved at once.
    static void LoadEyesSetting();
    static void SaveEyesSetting();
    void SetDefaultValues();

protected:
    void Start() override;
};
