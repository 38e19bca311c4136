/*
 * Adds the board cursor with its view, the controller icons and the rumble to a scene whose other
 * parts exist already. The parts are looked up once, here, so those made later would stay unknown
 * to the cursor. Links to the board, the menus and the tutorial prompts are left out where the
 * scene lacks them.
 */
#include "scenes/ControllerScene.h"

#include "board/XManager.h"
#include "input/ControllerIcons.h"
#include "input/CursorCell.h"
#include "input/CursorCellControl.h"
#include "input/PadRumble.h"
#include "progress/GameManager.h"
#include "round/Game.h"
#include "round/RoundManager.h"
#include "round/ShapeSwipe.h"
#include "round/TutorialHighlight.h"
#include "round/XLine.h"
#include "round/tutorial/TutorialInteraction.h"
#include "scenes/SceneKit.h"
#include "ui/GameGUI.h"

void BuildControllerPlay(const SceneKit& kit) {
    kit.Add<ControllerIcons>(kit.Make("ControllerIcons"));
    platform::GameObject* cursorObject = kit.Make("CursorCell");
    kit.AddAnimator(cursorObject, "anim/CursorCell");
    auto* view = kit.Add<CursorCell>(cursorObject);
    auto* cursor = kit.Add<CursorCellControl>(cursorObject);
    const SceneRefs& r = kit.refs();
    cursor->_CursorCell = view;
    cursor->_RM = r.Get<RoundManager>();
    cursor->_ShapeSwipe = r.Get<ShapeSwipe>();
    cursor->_XManager = r.Get<XManager>();
    cursor->_GameManager = r.Get<GameManager>();
    cursor->_Game = r.Get<Game>();
    cursor->_TutHL = r.Get<TutorialHighlight>();
    cursor->_XLine = r.Get<XLine>();
    if (auto* board = r.Get<XManager>()) board->CursorCellControl_ = cursor;
    // The menus have to be built before this runs, or the cursor would not follow their opening
    // and closing.
    if (auto* menus = r.Get<GameGUI>()) cursor->FollowMenu(menus->onMenuOpened, menus->onMenuClosed);
    // The tutorial's button prompts show what the cursor's cell asks for, while the cursor shows.
    if (auto* prompts = r.Get<TutorialInteraction>()) {
        // The callbacks hold plain pointers to the view and the prompts, so neither may be called
        // after those are destroyed.
        prompts->cursorShown = [view] { return view->Visible(); };
        cursor->showTutorialPrompt = [prompts](const CursorCellControl::TutorialPrompt& prompt) {
            prompts->gamepadInUse = ControllerIcons::IsGamePad();
            // The cast carries over the bare number, so both enums must give the same kind the
            // same value.
            prompts->SetControlType(static_cast<TutorialInteraction::ControllerInputType>(prompt.kind));
            prompts->SelectBtnShow(prompt.select);
            prompts->MoveBtnShow(prompt.move);
            prompts->QThrowBtnShow(prompt.quickThrow);
        };
    }
    PadRumble::AttachToWorld();
}
