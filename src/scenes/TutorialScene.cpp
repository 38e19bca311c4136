/*
 * Builds the tutorial overlay in one step and links it to the rest of the game scene in a second.
 * BuildTutorial creates the parts and sets the links among them that it can. WireTutorial then
 * uses the component table and child names to connect them with components built elsewhere, so it
 * has to run after all of those exist. It finishes by hiding the overlay.
 */
#include "scenes/TutorialScene.h"

#include <string>

#include "board/XManager.h"
#include "effects/DullScreen.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "progress/TamoInGame.h"
#include "round/Game.h"
#include "round/TutorialHighlight.h"
#include "round/tutorial/StarLine.h"
#include "round/tutorial/TutControllerBtn.h"
#include "round/tutorial/TutorialCellHighlight.h"
#include "round/tutorial/TutorialInteraction.h"
#include "round/tutorial/TutorialLines.h"
#include "round/tutorial/UITutorial.h"
#include "round/tutorial/XLineTut.h"
#include "scenes/SceneKit.h"

using platform::GameObject;

namespace {

// As many highlights as the tallest column or the longest shape has cells.
constexpr int kHighlights = 10;

// The button and its animator share one object, and the caller stores the returned pointer.
template <class Button>
Button* MakePrompt(const SceneKit& kit, GameObject* parent, const std::string& name) {
    GameObject* object = kit.Make(name, parent);
    auto* button = kit.Add<Button>(object);
    button->Animator = kit.AddAnimator(object, "anim/TutorialPrompt");
    return button;
}

// The table keeps only the first component of a type, so it could not tell these prompts apart.
// That is why each is stored in a field of TutorialInteraction.
void BuildPrompts(const SceneKit& kit, GameObject* parent) {
    GameObject* prompts = kit.Make("TutorialPrompts", parent);
    auto* interaction = kit.Add<TutorialInteraction>(prompts);
    interaction->selectBtn = MakePrompt<TutControllerBtn>(kit, prompts, "SelectPrompt");
    interaction->moveBtn = MakePrompt<TutControllerBtn>(kit, prompts, "MovePrompt");
    interaction->qThrowBtn = MakePrompt<TutControllerBtn>(kit, prompts, "QuickThrowPrompt");
    interaction->keyboardSelectBtn = MakePrompt<TutKeyboardBtn>(kit, prompts, "KeyboardSelectPrompt");
    interaction->keyboardMoveBtn = MakePrompt<TutKeyboardBtn>(kit, prompts, "KeyboardMovePrompt");
    interaction->keyboardQThrowBtn = MakePrompt<TutKeyboardBtn>(kit, prompts, "KeyboardQuickThrowPrompt");
}

}  // namespace

void BuildTutorial(const SceneKit& kit) {
    GameObject* root = kit.Make("Tutorial");
    kit.AddAnimator(root, "anim/TutorialOverlay");
    kit.Add<TutorialLines>(root);
    GameObject* cells = kit.Make("CellHighlights", root);
    for (int i = 0; i < kHighlights; ++i) {
        // `order` numbers the highlights from 0, matching their names.
        kit.Add<TutorialCellHighlight>(kit.Make("CellHighlight" + std::to_string(i), cells))->order = i;
    }
    // WireTutorial finds this object and "CellHighlights" by name, so the names must agree in both
    // functions.
    kit.Make("GoalHighlight", root)->SetActive(false);
    GameObject* hand = kit.Make("TutorialHand", root);
    auto* ui = kit.Add<UITutorial>(hand);
    ui->hand = hand;
    ui->_Anim = kit.AddAnimator(hand, "anim/TutorialHand");
    GameObject* line = kit.Make("TutorialLine", root);
    // StarLine and XLineTut share this object; WireTutorial points the second at the first.
    kit.Add<GamePlay::Shape_Interaction::StarLine>(line)->lineAnim = kit.AddAnimator(line, "anim/StarLine");
    kit.Add<XLineTut>(line);
    BuildPrompts(kit, root);
    // Outside the tutorial's own object, which hides when a lesson ends: a darkening then
    // still fades out.
    GameObject* dullRoot = kit.Make("DullScreen");
    auto* dull = kit.Add<DullScreen>(dullRoot);
    dull->AllDull = kit.Make("AllDull", dullRoot);
    dull->AllDull->SetActive(false);
    // Fills every slot up to kShadows, each shadow starting inactive like AllDull.
    for (int i = 0; i < DullScreen::kShadows; ++i) {
        GameObject* shadow = kit.Make("Shadow" + std::to_string(i), dullRoot);
        shadow->SetActive(false);
        dull->shadows[static_cast<std::size_t>(i)] = shadow;
    }
}

void WireTutorial(const SceneRefs& refs) {
    auto* tutorial = refs.Get<TutorialHighlight>();
    auto* lines = refs.Get<TutorialLines>();
    auto* hand = refs.Get<UITutorial>();
    auto* line = refs.Get<XLineTut>();
    // A scene without the tutorial's controller or its lines is left unwired.
    if (tutorial == nullptr || lines == nullptr) return;
    GameObject* root = lines->gameObject();
    tutorial->tutorialObject = root;
    // Taken from the root and not from the table, which holds one Animator for the whole scene,
    // possibly another object's.
    tutorial->_Anim = root->GetComponent<platform::Animator>();
    tutorial->_TutLines = lines;
    tutorial->_UITut = hand;
    tutorial->_Tamo = refs.Get<TamoInGame>();
    tutorial->_Dull = refs.Get<DullScreen>();
    tutorial->goalHighlight = root->FindChild("GoalHighlight");
    // The highlights are appended, so wiring the same controller twice would list each of them
    // twice.
    if (GameObject* cells = root->FindChild("CellHighlights")) {
        for (GameObject* cell : cells->children())
            tutorial->highlights.push_back(cell->GetComponent<TutorialCellHighlight>());
    }
    lines->_xLine = line;
    lines->_UITut = hand;
    lines->_XmanagerScript = refs.Get<XManager>();
    line->line = refs.Get<GamePlay::Shape_Interaction::StarLine>();
    line->_tutorialLines = lines;
    line->_UITut = hand;
    root->SetActive(false);  // until a tutorial level starts
}
