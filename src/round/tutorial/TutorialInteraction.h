#pragma once
// The tutorial's button prompts for gamepad and keyboard players: which button selects, moves
// the cursor or throws at once. A prompt shows only while the board cursor is shown; with the
// pointer as the only controller so far, no cursor shows and neither do the prompts, but the
// flags the cursor sets are kept so they apply as soon as it does.
#include <functional>
#include <string>

#include "platform/scene/Component.h"

class TutControllerBtn;

class TutorialInteraction : public platform::Component {
public:
    // What the current prompt asks for.
    enum ControllerInputType : int { Throw_Select = 0, Back = 1, Quickthrow = 2, Move = 3, None = 4 };

    TutControllerBtn* selectBtn = nullptr;
    TutControllerBtn* moveBtn = nullptr;
    TutControllerBtn* qThrowBtn = nullptr;
    TutControllerBtn* keyboardSelectBtn = nullptr;
    TutControllerBtn* keyboardMoveBtn = nullptr;
    TutControllerBtn* keyboardQThrowBtn = nullptr;
    ControllerInputType controllerInputType = Back;
    bool selectBtnShow = false;
    bool moveBtnShow = false;
    bool qThrowBtnShow = false;
    // Whether the board cursor is on screen, and whether the controller in use is a gamepad.
    std::function<bool()> cursorShown;
    bool gamepadInUse = false;

    void SelectBtnShow(bool show);
    void MoveBtnShow(bool show);
    void QThrowBtnShow(bool show);
    void HideAll();
    void ReApply();
    void SetControlType(ControllerInputType cType);
    TutControllerBtn* GetControlButton(ControllerInputType iType) const;
    // Gives the current prompt the icon of the controller in use.
    void ShowIcon(const std::string& iconName);

private:
    bool CursorShown() const { return cursorShown && cursorShown(); }
    void Apply(TutControllerBtn* pad, TutControllerBtn* keys, bool show);
};
