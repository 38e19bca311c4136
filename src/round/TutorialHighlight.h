#pragma once
// The tutorial of the first two levels, as far as the round routes presses through it: the kind
// of the current step, its highlighted swipe path and its tap column. The steps themselves
// (their texts, hands and darkening) come with the tutorial; until then a tutorial holds the
// steps it is given, and with none the player's own input is taken.
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

class Game;

class TutorialHighlight : public platform::Component {
public:
    enum PlayerInput : int { Swipe = 0, Tap = 1, None = 2, User = 3 };

    struct Step {
        PlayerInput input = User;
        std::vector<std::pair<int, int>> swipeCells;  // (row, column) of the highlighted path
        int tapColumn = -1;
    };

    std::vector<Step> steps;
    int currentStep = 0;
    int currentTapColumn = -1;
    bool running = false;
    Game* _Game = nullptr;

    // The steps of this tutorial, from the first.
    void SetSteps(std::vector<Step> newSteps);
    PlayerInput GetCurrentTutInput() const;
    const Step* CurrentStep() const;
    bool CheckCellLocations(int row, int column) const;  // the start of the highlighted path
    bool IsCellInSwipe(int row, int column) const;       // anywhere on the highlighted path
    void TappedComplete();
    void SwipeComplete();
    platform::Routine MStart();
    void EndTutorial(bool completed);

private:
    void Advance();
};
