/*
 * Holds the state of one statue, which Goal also reads and writes directly. A statue is fully
 * finished when colorComplete and iceComplete are both true.
 */
#pragma once
// One goal statue: the seeds still needed, the count shown, its glass, and its completion.
#include <string>

#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class RoundManager;
class FlowerSpawnLogic;
namespace platform {
class Animator;
}

class GoalCounter : public platform::Component {
public:
    platform::Animator* _AnimNew = nullptr;
    std::string goalText;
    bool goalTextShown = true;
    // Seeds still needed; completion is judged by this count.
    int maxGoal = 0;
    // The count behind goalText, which may differ from maxGoal for a while.
    int temptGoal = 0;
    bool colorComplete = false;
    // True by default, because a statue without glass has none to break.
    bool iceComplete = true;
    bool tutComplete = false;
    bool isAciveInGame = false;
    bool icePlaying = false;
    FlowerSpawnLogic* _FlowerSpawnL = nullptr;
    RoundManager* _RM = nullptr;
    int colour = 0;
    // Stays true across levels, so the win action isn't added to the manager's list twice.
    bool winActionRegistered = false;
    static platform::WorldLocal<bool> statueTapped;

    int MaxGoal() const { return maxGoal; }
    bool TutComplete() const { return tutComplete; }

    void MStart(RoundManager* rm);
    void SetGoalValue(int value);
    void UpdateGoalValue(int val);
    void UpdateGoalValueWobble(int val);
    void ColourIceComplete();
    void ShowText();
    void AutoWin(float time);
    void ActivateTutorialWin();
    void SetAchievment();
    void PlaySound(int sound);
    void PlayCompleteSound();
    void StopScoreWobble();

    void OnPointerDown(const platform::PointerEvent&) override {}

protected:
    void Awake() override;
};
