/*
 * Shows each button prompt on its gamepad or its keyboard button, never both, and remembers what
 * was asked for. The three show flags keep the request even while the cursor is hidden, so ReApply
 * can replay them later.
 */
#include "round/tutorial/TutorialInteraction.h"

#include "round/tutorial/TutControllerBtn.h"

void TutorialInteraction::Apply(TutControllerBtn* pad, TutControllerBtn* keys, bool show) {
    const bool visible = show && CursorShown();
    if (pad != nullptr) pad->Show(visible && gamepadInUse);
    if (keys != nullptr) keys->Show(visible && !gamepadInUse);
}

void TutorialInteraction::SelectBtnShow(bool show) {
    Apply(selectBtn, keyboardSelectBtn, show);
    selectBtnShow = show;
}

void TutorialInteraction::MoveBtnShow(bool show) {
    Apply(moveBtn, keyboardMoveBtn, show);
    moveBtnShow = show;
}

void TutorialInteraction::QThrowBtnShow(bool show) {
    Apply(qThrowBtn, keyboardQThrowBtn, show);
    qThrowBtnShow = show;
}

// The request flags stay as they were, so ReApply can bring the prompts back.
void TutorialInteraction::HideAll() {
    for (TutControllerBtn* button :
         {selectBtn, moveBtn, qThrowBtn, keyboardSelectBtn, keyboardMoveBtn, keyboardQThrowBtn}) {
        if (button != nullptr) button->Show(false);
    }
}

// The cursor and gamepadInUse are read only when a prompt is applied, so a change in either needs
// this call to take effect.
void TutorialInteraction::ReApply() {
    SelectBtnShow(selectBtnShow);
    MoveBtnShow(moveBtnShow);
    QThrowBtnShow(qThrowBtnShow);
}

void TutorialInteraction::SetControlType(ControllerInputType cType) { controllerInputType = cType; }

TutControllerBtn* TutorialInteraction::GetControlButton(ControllerInputType iType) const {
    switch (iType) {
        case Throw_Select: return gamepadInUse ? selectBtn : keyboardSelectBtn;
        case Quickthrow: return gamepadInUse ? qThrowBtn : keyboardQThrowBtn;
        case Move: return gamepadInUse ? moveBtn : keyboardMoveBtn;
        default: return nullptr;
    }
}

// Leaves every prompt hidden, including the one that gets the icon. Back and None have no button,
// so no icon is set for them.
void TutorialInteraction::ShowIcon(const std::string& iconName) {
    HideAll();
    if (TutControllerBtn* button = GetControlButton(controllerInputType)) button->SetInput(iconName);
}
