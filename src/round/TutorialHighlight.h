#pragma once
// The lessons of the first two levels. Level "0" teaches tracing: four guided traces along the
// highlighted cells, then free traces until a statue is completed and one more shape of another
// colour is made, which wins the level. Level "1" teaches throwing: guided taps into the
// highlighted column alternate with guided traces, and at the end the statues show their counts
// and play goes on. While a step is guided the game controller lets through only the press the
// step asks for; each step turns input off until it is set up.
#include <array>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class Game;
class GridCell;
class DullScreen;
class TamoInGame;
class TutorialLines;
class TutorialCellHighlight;
class UITutorial;
namespace platform {
class Animator;
}

class TutorialHighlight : public platform::Component {
public:
    enum PlayerInput : int { Swipe = 0, Tap = 1, None = 2, User = 3 };

    static const std::vector<PlayerInput> allTutInputsLevelOne;
    static const std::vector<PlayerInput> allTutInputsLevelTwo;
    // The columns of the tap steps, in order.
    static constexpr std::array<int, 7> tutTapPos{1, 2, 1, 2, 1, 5, 6};

    int allTutInputsIndex = 0;
    int currentSwipe = 0;
    int currentTap = 0;
    PlayerInput previousInput = Swipe;
    // Level "0" ends on a shape of another colour than the statue its ninth shape completed.
    int previousColour = 0;
    bool readyToComplete = false;
    bool tutOneComplete = false;
    bool inTut = false;

    std::vector<TutorialCellHighlight*> highlights;
    platform::GameObject* goalHighlight = nullptr;
    platform::GameObject* tutorialObject = nullptr;  // shown while the tutorial runs
    platform::Animator* _Anim = nullptr;             // the overlay, bool "Show"
    UITutorial* _UITut = nullptr;
    TutorialLines* _TutLines = nullptr;
    Game* _Game = nullptr;
    TamoInGame* _Tamo = nullptr;
    DullScreen* _Dull = nullptr;  // dims the round around what a step is about

    const std::vector<PlayerInput>& allTutInputs() const;
    PlayerInput GetCurrentTutInput() const;  // None past the last step
    int currentTapColumn() const;            // -1 past the last tap
    // The two ends of the current placement, where a guided trace may start.
    bool CheckCellLocations(int row, int col) const;
    bool SwipeContainsCell(int cellNumber) const;
    // The cells of the current placement (empty while there is none).
    std::vector<GridCell*> CurrentPlacement() const;

    platform::Routine MStart();
    void SwipeComplete();
    void TappedComplete();
    platform::Routine EndTutorial(bool endProcess);
    void HideMask();
    // Starts EndTutorial (the round's end sequences call it with false).
    void StartEnd(bool endProcess);
    // Ends every routine the steps run here and in the lines, so none opens input later.
    void StopSteps();

protected:
    void Update() override;

private:
    bool IsLevelOne() const;  // level "0" of world 0
    bool StepsRemain() const { return allTutInputsIndex < static_cast<int>(allTutInputs().size()); }
    void SetShow(bool show);
    void StartMode();
    platform::Routine SetHighlights();
    platform::Routine SetMode();
    platform::Routine WaitForQuietBoard();
    bool SetTapHighlights();
    void ShowHighlights(const std::vector<GridCell*>& cells);
    bool BoardPreparing() const;

    platform::RoutineHandle stepRoutine_;
    platform::RoutineHandle endRoutine_;
};
