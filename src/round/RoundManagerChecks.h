#pragma once
// The round's counters (moves, bubbles, glass) and the win and loss decisions.
#include <array>

#include "platform/scene/Component.h"

class UISwipeCounter;
class RoundManager;
class LevelStat;
class Goal;
class XManager;

class RoundManagerChecks : public platform::Component {
public:
    UISwipeCounter* _SwipeCounter = nullptr;
    RoundManager* _RM = nullptr;
    Goal* _Goal = nullptr;
    XManager* _XManager = nullptr;

    int NumberOfBubblesPopped = 0;
    int NumberOfGlassBrocken = 0;
    std::array<int, 4> numberOfGlassBrockenByCol{};
    int totalSwipes = 0;

    int TotalStartingSwipes() const;
    int NumberOfBubblesToPop() const;
    int NumberOfGlassToBreak() const;
    int GetNumberOfGlassToBreakPerCol(int col) const;
    int MaxMoves() const { return TotalStartingSwipes() + 3 * NumberOfBubblesToPop(); }
    int Difficulty() const;
    LevelStat* chosenLevel() const;
    int swipeCount() const;  // moves left, as the moves display holds them

    void ShapeSwiped();
    void CheckShapeCount();
    // CheckShapeCount could end the round: one move or none left, or a change of the count pending.
    bool MovesMayRunOut() const;
    platform::Routine ShapeCountComplete();
    bool acheivedLevel();
    void CheckAchievedLevel(bool saveAnalytics);
    void RemoveBubble() { ++NumberOfBubblesPopped; }
    void RemoveGlass(int col);
    bool ColorTargetsRemaining(int& goalCol);
    void AutoWinRound();
    void ResetLevelStats();
    void ResetRoundCounters();

protected:
    void Awake() override;
    void Start() override;
};
