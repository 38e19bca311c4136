/*
 * Drives one animator for the whole display and up to seven for single shapes, chosen by shape
 * number 0 to 6. InitiateShapes switches at once, while ShowNextShape plays the old shape out,
 * waits and brings the new one in. currentShape remembers which animator to play out next, and
 * changingShape keeps two changes from overlapping.
 */
#include "round/UITargetShape.h"

#include "platform/anim/Animator.h"

void UITargetShape::InitiateShapes(int shapeNum) {
    for (platform::Animator* a : _ShapeGoalAnimators) {
        if (a != nullptr) a->Play("Default");
    }
    if (_Anim != nullptr) _Anim->SetTrigger("NewShape");
    currentShape = shapeNum;
    if (shapeNum >= 0 && shapeNum < 7 && _ShapeGoalAnimators[static_cast<std::size_t>(shapeNum)] != nullptr) {
        _ShapeGoalAnimators[static_cast<std::size_t>(shapeNum)]->SetTrigger("newShape");
    }
}

platform::Routine UITargetShape::SetInitiateShapes() {
    co_await platform::Seconds{1.0f};
    if (_Anim != nullptr) _Anim->SetTrigger("SwipeCorrect");
}

platform::Routine UITargetShape::ShowNextShape(int shapeNum) {
    if (_Anim != nullptr) _Anim->SetTrigger("SwipeCorrect");
    // A change already on screen is let finish rather than cut short.
    while (changingShape) co_await platform::NextFrame();
    // No wait lies between the check and this line, so of several waiting changes one goes ahead
    // and the rest keep waiting.
    changingShape = true;
    if (currentShape >= 0 && currentShape < 7 &&
        _ShapeGoalAnimators[static_cast<std::size_t>(currentShape)] != nullptr) {
        _ShapeGoalAnimators[static_cast<std::size_t>(currentShape)]->SetTrigger("shapeComplete");
    }
    // A negative number only plays the old shape out; the flag must be cleared here too, or later
    // changes would wait forever.
    if (shapeNum < 0) {
        changingShape = false;
        co_return;
    }
    currentShape = shapeNum;
    co_await platform::Seconds{0.6f};
    if (shapeNum < 7 && _ShapeGoalAnimators[static_cast<std::size_t>(shapeNum)] != nullptr) {
        _ShapeGoalAnimators[static_cast<std::size_t>(shapeNum)]->SetTrigger("newShape");
    }
    changingShape = false;
}

void UITargetShape::WrongShape() {
    if (_Anim != nullptr) _Anim->SetTrigger("SwipeIncorrect");
}

void UITargetShape::HideShape() { StartShowNextShape(-1); }

// A number outside 0 to 6 spares none of the shapes.
void UITargetShape::ResetShapeAnims(int checkAllBUt) {
    for (int i = 0; i < 7; ++i) {
        if (i != checkAllBUt && _ShapeGoalAnimators[static_cast<std::size_t>(i)] != nullptr) {
            _ShapeGoalAnimators[static_cast<std::size_t>(i)]->Play("Default");
        }
    }
}
