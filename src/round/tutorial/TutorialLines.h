#pragma once
// Finds the cells a guided trace follows (a placement of the current target shape), has the
// girl fill the board when there is none, and loops the demonstration: the hand draws the line
// through the placement, lifts, and starts again until stopped.
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class GridCell;
class XManager;
class XLineTut;
class UITutorial;

class TutorialLines : public platform::Component {
public:
    std::vector<std::vector<GridCell*>> currentCellShapes;
    XLineTut* _xLine = nullptr;
    int lineCol = 0;
    UITutorial* _UITut = nullptr;
    bool newShape = false;
    XManager* _XmanagerScript = nullptr;
    // No placement could be made even after the fills and a shuffle: the step takes any trace.
    bool guidanceLost = false;

    // Fills of the board in a row that may find no placement before the board is shuffled.
    static constexpr int kFillsBeforeShuffle = 3;
    static constexpr float kLineStartSeconds = 1.1f;
    static constexpr float kSegmentSeconds = 1.25f;

    const std::vector<GridCell*>* nextCells() const;
    void SetNextShape(bool fromPreparing);
    void ShowLines();
    void StopLines();               // hides the hand and resets the line
    void StopLineRoutine();         // ends the demonstration where it is
    void StopLineRoutineAndHide();  // ends it and clears it away
    void PlayLines(std::vector<GridCell*> cells);
    void MStart();
    // Ends every routine of the lines (the demonstration and a pending fill).
    void StopAll();
    // A fill or a shuffle is still on its way to a placement.
    bool Searching() const { return searching_; }

private:
    platform::Routine AnimateLine(std::vector<GridCell*> cells);
    platform::Routine FillWhenReady();
    platform::Routine ShuffleThenSearch();
    void FillBoard();

    platform::RoutineHandle lastLineDraw;
    int fillsInARow_ = 0;
    bool shuffled_ = false;
    bool searching_ = false;
};
