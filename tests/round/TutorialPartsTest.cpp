// The tutorial's small parts: the pointer arrow's colours and the button prompts, which show
// only while the board cursor does and then for the controller in use.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "round/tutorial/ArrowPointer.h"
#include "round/tutorial/TutControllerBtn.h"
#include "round/tutorial/TutorialInteraction.h"
#include "support/AnimatedParts.h"

namespace {

using TutorialParts = test_support::AnimatedParts;

// The change to white falls between 2.0 and 3.6 after Show, so the colour is read on either side
// of it rather than at an exact moment.
TEST_F(TutorialParts, TheArrowTurnsWhiteAfterItsPauseAndTakesItsHiddenColourOnceFaded) {
    platform::GameObject* object = engine.world().Create("Arrow");
    auto* arrow = object->AddComponent<ArrowPointer>();
    arrow->_Anim = Animated(object, "anim/ArrowPointer");
    const platform::Color gold{1, 0.8f, 0.2f, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    arrow->Show(gold, true);
    EXPECT_TRUE(arrow->_Anim->GetBool("ShowArrow"));
    Run(2.0f);
    EXPECT_EQ(arrow->imageColour, gold);  // still in its pause
    Run(1.6f);
    EXPECT_EQ(arrow->imageColour, (platform::Color{1, 1, 1, 1}));
    arrow->Hide(grey);
    EXPECT_FALSE(arrow->_Anim->GetBool("ShowArrow"));
    // Hide clears the flag at once but keeps the colour until the fade is over; taking grey
    // straight away would show on an arrow still visible.
    EXPECT_EQ(arrow->imageColour, (platform::Color{1, 1, 1, 1}));
    Run(0.4f);
    EXPECT_EQ(arrow->imageColour, grey);
    // Shown again without the change to white, it keeps its colour.
    arrow->Show(gold, false);
    // Longer than the 3.6 that was enough for the change to white above, so an unwanted change
    // would have shown by now.
    Run(4);
    EXPECT_EQ(arrow->imageColour, gold);
}

TEST_F(TutorialParts, PromptsShowOnlyWithTheCursorAndForTheControllerInUse) {
    platform::GameObject* object = engine.world().Create("Prompts");
    auto* prompts = object->AddComponent<TutorialInteraction>();
    // Gives each button its own child object and animator, since their show flags are checked
    // separately. TutKeyboardBtn is handed back as its base TutControllerBtn, so both kinds go
    // through the same calls.
    auto make = [&](const char* name, bool keyboard) -> TutControllerBtn* {
        platform::GameObject* child = engine.world().Create(name, object);
        TutControllerBtn* button =
            keyboard ? child->AddComponent<TutKeyboardBtn>() : child->AddComponent<TutControllerBtn>();
        button->Animator = Animated(child, "anim/TutorialPrompt");
        return button;
    };
    prompts->selectBtn = make("Select", false);
    prompts->keyboardSelectBtn = make("KeySelect", true);
    bool cursor = false;
    // Captures the local by reference, so the loop can switch the cursor on and off without
    // setting the callback again.
    prompts->cursorShown = [&cursor] { return cursor; };
    const struct {
        const char* name;
        bool cursor;
        bool gamepad;
        bool padShown;
        bool keysShown;
    } cases[] = {
        {"pointer play: no cursor, no prompt", false, false, false, false},
        {"keyboard with the cursor", true, false, false, true},
        {"gamepad with the cursor", true, true, true, false},
    };
    // The cases share one set of prompts and their order counts: the keyboard case ends with its
    // prompt showing again, so the gamepad case also proves that SelectBtnShow turns the other
    // controller's prompt off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cursor = c.cursor;
        prompts->gamepadInUse = c.gamepad;
        prompts->SelectBtnShow(true);
        EXPECT_EQ(prompts->selectBtn->Animator->GetBool("show"), c.padShown);
        EXPECT_EQ(prompts->keyboardSelectBtn->Animator->GetBool("show"), c.keysShown);
        prompts->HideAll();
        EXPECT_FALSE(prompts->selectBtn->show || prompts->keyboardSelectBtn->show);
        prompts->ReApply();  // the remembered flag comes back
        // In the first case it stays off: the request is remembered, but the cursor is still not
        // shown.
        EXPECT_EQ(prompts->keyboardSelectBtn->show, c.keysShown);
    }
    // A keyboard prompt keeps its key picture; a gamepad prompt takes the icon it is given.
    prompts->SetControlType(TutorialInteraction::Throw_Select);
    prompts->keyboardSelectBtn->icon = "key-space";
    prompts->gamepadInUse = false;
    prompts->ShowIcon("button-a");
    EXPECT_EQ(prompts->keyboardSelectBtn->icon, "key-space");
    prompts->gamepadInUse = true;
    prompts->ShowIcon("button-a");
    EXPECT_EQ(prompts->selectBtn->icon, "button-a");
}

}  // namespace
