#pragma once
// The tutorial's demonstration line: the hand draws it from cell to cell of the placement, each
// segment growing over a second while the hand rides its tip.
#include "round/tutorial/XLineBase.h"

class TutorialLines;
class UITutorial;

class XLineTut : public XLineBase {
public:
    platform::Vec3 previousPos{};
    bool canNextLine = true;
    TutorialLines* _tutorialLines = nullptr;
    UITutorial* _UITut = nullptr;

    // The line points sit a little above the cell centres, under the hand's fingertip.
    static constexpr float kRaise = 0.075f;
    static constexpr float kSegmentSeconds = 1.0f;

    void StartLine(platform::Vec3 Xposition, int col) override;
    void Add_Segment(platform::Vec3 pos);
    void ResetLine() override;

private:
    void MoveHand(platform::Vec3 to);
    int tweenId_ = 0;
};
