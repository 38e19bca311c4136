#pragma once
// The four goal statues, one per seed colour.
#include <array>

#include "platform/scene/Component.h"

class GoalCounter;
class RoundManager;
class FlowerStarManager;

class Goal : public platform::Component {
public:
    std::array<GoalCounter*, 4> _Goals{};
    RoundManager* rm = nullptr;
    FlowerStarManager* fsm = nullptr;

    void ObjShow(int goalNum, int goalMax, bool throwsCol, bool inIce);
    void ArrangeStatues();
    void UpdateGoalText(int val);
    bool isComplete();
    int GetRemainingGoals(int goalNum) const;
    int GetRemainingGoalCol(int& numberOfGoalsRemaining) const;
    void OpenEyes(int colourX);
    void CloseEyes();
    void ColourIceComplete(int col);
    void ShowText();
    void CompleteOne();
    void ResetLevel(float waitingTime);
    // A statue in play (null when the colour's statue is out of the level).
    bool IsActive(int goalNum) const;
};
