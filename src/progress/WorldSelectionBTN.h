#pragma once
// One of the map's eight buttons, showing a world (in world view) or a level of the selected
// world (in level view): its marks (completed, unlocked, lock), the flower wreath of a world or
// the petal set of a level, the ring's colour, and a level's dream icon. The marks are child
// objects shown and hidden; the colours and alphas are read by the button's drawing.
#include <array>
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "progress/MapDream.h"
#include "progress/WorldBtnMode.h"

namespace platform {
class Animator;
namespace ui {
class UiButton;
}
}  // namespace platform

class WorldSelectionBTN : public platform::Component {
public:
    using DreamCallback = std::function<void(platform::ui::UiButton*, const MapDream*)>;

    // Display parts (set by the scene).
    platform::GameObject* _WorldText = nullptr;  // the label: the world (or level) number
    platform::Animator* _Anim = nullptr;
    platform::ui::UiButton* _Button = nullptr;
    platform::GameObject* _LevelCompleted = nullptr;
    platform::GameObject* _Unlocked = nullptr;
    platform::GameObject* _Lock = nullptr;
    platform::GameObject* smallLockIcon = nullptr;
    platform::GameObject* worldFlowerless = nullptr;
    platform::GameObject* wordldWithFullFlowers = nullptr;
    std::array<platform::GameObject*, 3> completedPetals{};  // for 1, 2 and 3 flowers
    platform::GameObject* completedPetalsDefault = nullptr;  // no flower
    platform::GameObject* dreamIconObject = nullptr;
    platform::ui::UiButton* dreamButton = nullptr;

    // Drawn state.
    std::string labelKey;  // the label's localisation key: the world number
    int worldImage = 0;    // the picture of the button's world
    float frameAlpha = 1;  // the frame: dim while locked
    float groupAlpha = 1;  // the whole button: dim for a level not yet won
    platform::Color ringColour{1, 1, 1, 1};
    platform::Color petalColour{1, 1, 1, 1};  // the default petal set and the wreath
    float dreamAngle = 0;                     // where the dream icon sits, degrees
    std::string dreamIcon;
    int unlockParticlePlays = 0;  // how often the unlock particles were started
    bool unlockParticlesPlaying = false;

    platform::Color defaultPetalWhite{1, 1, 1, 1};
    platform::Color defaultRingWhite{1, 1, 1, 1};
    platform::Color levelRingColour{1.0f, 0.84f, 0.35f, 1};  // a level with all three flowers
    bool setToOpen = false;                                  // ignores HideWorldButtons

    // State.
    int savedStarCount = 0;
    bool unlockedButWaiting = false;  // held in its locked look while an unlock sequence runs
    const MapDream* _dream = nullptr;
    DreamCallback _dreamToWatch;

    void MStart(platform::ui::UiButton* button, int picture, int worldNum, DreamCallback dreamToWatch);
    void LevelOpen(bool complete, bool unlocked, WorldBtnMode mode, const MapDream* dream, int flowers,
                   bool threeStarWorld, platform::Color worldColour, platform::Color petalColourOfWorld);
    void AfterLevelAcheived(bool achieved, bool fromLevel, bool worldCondition, bool check);
    void ActivateTempUnlocked(bool unlocked, bool worldCondition);
    void JustCompleted();
    void JustUnlocked();
    void ShowLevel();
    void ShowLWorld();
    void ShowDream(const MapDream* dream, bool complete);
    void HideDream();
    void HideWorldButtons();
    void ShowWorldButtons();
    void TurnOffLockedState();
    void TurnOnLevelState();
    bool CheckLocked() const;
    void DreamButtonPressed();
    void AlphaUpdate(float value);
    void DreamAlpha(float value, float time);

protected:
    void OnDestroy() override;

private:
    void HidePetals();
    void ShowPetalSet(int index);  // only that set of the three
    void SetTrigger(const char* name);
    platform::Connection dreamClicked_;
};
