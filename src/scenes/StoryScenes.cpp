/*
 * Assembles the opening and the ending story from objects and components, and gives each timer
 * pointers to the parts it works with. Both scenes start with a new SceneKit, which empties the
 * component table, and a camera. The opening also makes the lasting control and loading objects,
 * menu input and the language panel. That panel comes last because building it fills in fields of
 * the timer.
 */
#include "scenes/StoryScenes.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/input/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiText.h"
#include "progress/GameControl.h"
#include "progress/GameLoad.h"
#include "progress/GameMode.h"
#include "progress/NarrativeEndTimer.h"
#include "progress/NarrativeTimer.h"
#include "scenes/SceneKit.h"
#include "ui/ControllerPanel.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/GenericUIPanel.h"
#include "ui/LocalisationManager.h"
#include "ui/MenuInput.h"
#include "ui/MenuStyle.h"
#include "ui/MenuWidgets.h"
#include "ui/PanelElements.h"

using platform::GameObject;
using platform::Vec2;
using platform::ui::RectTransform;

namespace {

// Lower than the loading canvas, so the veil covers the language panel too.
constexpr int kStoryCanvasOrder = 20;
constexpr int kLoadingCanvasOrder = 40;  // over everything, the menus included
// Half the view height: 10 world units are seen from top to bottom.
constexpr float kCameraSize = 5;

void BuildCamera(const SceneKit& kit) {
    GameObject* cam = kit.Make("Main Camera", nullptr, {0, 0, -10});
    cam->SetTag("MainCamera");
    auto* camera = kit.Add<platform::Camera>(cam);
    camera->orthographic = true;
    camera->orthographicSize = kCameraSize;
}

// The image is added straight to the object, so it does not enter the SceneRefs table. It ignores
// the pointer unless the caller turns raycastTarget back on.
platform::ui::UiImage* AddImage(GameObject* object, platform::Color colour, float radius) {
    auto* image = object->AddComponent<platform::ui::UiImage>();
    image->color = colour;
    image->cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

// The loading panel: a dim veil over the whole window with a slim fill bar low in the middle.
void BuildLoadingPanel(GameObject* loaderObject, GameLoad* loader) {
    GameObject* canvas = MenuWidgets::MakeCanvas(loaderObject->world(), "LoadingCanvas", kLoadingCanvasOrder);
    canvas->SetParent(loaderObject);  // kept across scenes with its loader
    GameObject* veil = MenuWidgets::MakeRect(canvas, "LoadingPanel");
    veil->GetComponent<RectTransform>()->SetStretch();
    // Unlike the other images here, the veil takes pointer hits, so they do not go through to the
    // interface beneath it.
    AddImage(veil, {0.04f, 0.02f, 0.10f, 0.92f}, 0)->raycastTarget = true;
    // The fade takes 80% of the loader's fade-in time and so ends before it: 0.5 s would give 0.4
    // s. The time is read once, here, so a later change to the loader does not reach it.
    veil->AddComponent<GenericUI::PanelElementAlpha>()->tweenSeconds = loader->fadeInTime * 0.8f;
    auto* panel = veil->AddComponent<GenericUI::GenericUIPanel>();
    panel->defaultActiveState = false;
    GameObject* track = MenuWidgets::MakeRect(veil, "FillTrack");
    track->GetComponent<RectTransform>()->SetFixed({0.5f, 0.72f}, {360, 14});
    AddImage(track, MenuStyle::kTrackOff, 7);
    GameObject* fill = MenuWidgets::MakeRect(track, "Fill");
    auto* fillRect = fill->GetComponent<RectTransform>();
    // Anchored to the track's left edge over its full height, with no width: the bar starts empty.
    // With the pivot at x = 0, added width extends to the right.
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {0, 1};
    fillRect->pivot = {0, 0.5f};
    fillRect->sizeDelta = {0, 0};
    AddImage(fill, MenuStyle::kTrackOn, 7);
    auto* label = MenuWidgets::MakeText(veil, "LoadingText", {"story.loading", "Drifting into the dream…"}, 26,
                                        MenuStyle::kSoftText);
    label->gameObject()->GetComponent<RectTransform>()->SetFixed({0.5f, 0.66f}, {600, 40});
    // The panel and the bar sit under the loader's own object, so they last as long as the loader
    // that points to them.
    loader->UIPanel = panel;
    loader->fillImage = fillRect;
}

// The run's lasting objects: the game control with its game mode, and the loading service.
void BuildKeepers(const SceneKit& kit) {
    GameObject* control = kit.Make("GameControl");
    kit.Add<GameControl>(control);
    kit.Add<GameMode>(control);
    GameObject* loaderObject = kit.Make("GameLoader");
    auto* loader = kit.Add<GameLoad>(loaderObject);
    // A second loader (the first scene made again) has removed its object: it needs no panel.
    if (GameLoad::gLoad == loader) BuildLoadingPanel(loaderObject, loader);
}

// A language chip in its own script (Chinese in the face that has its characters).
GenericUI::GenericUIToggle* MakeLanguageToggle(GameObject* parent, int language) {
    // One number indexes both kCodes and kLanguageNames, so the two arrays must keep the same
    // order and length.
    const auto index = static_cast<std::size_t>(language);
    const std::string code(LocalisationManager::kCodes[index]);
    auto* chip = MenuWidgets::MakeChip(parent, "LanguageToggle_" + code, {"", std::string(kLanguageNames[index])});
    if (GameObject* label = chip->gameObject()->FindChild("Label"))
        label->GetComponent<platform::ui::UiText>()->font = LocalisationManager::FontFor(language);
    return chip;
}

// Appends to the timer's toggles, so it is meant to run once for each timer.
void BuildLanguagePanel(GameObject* canvas, NarrativeTimer* timer) {
    ControllerPanel* panel =
        MenuWidgets::MakePanel(canvas, "LanguagePanel", {"story.chooseLanguage", "Choose your language"}, {640, 420});
    GameObject* chips = MenuWidgets::MakeRect(panel->gameObject(), "LanguageToggles");
    chips->GetComponent<RectTransform>()->SetFixed({0.5f, 0.45f}, {560, 150});
    auto* grid = chips->AddComponent<platform::ui::GridLayout>();
    // Three cells of 176 and two gaps of 16 fill the 560 width exactly. Six languages make two
    // rows, 2 * 64 + 18 = 146 high, inside the 150 given; a seventh would start a row that does
    // not fit.
    grid->columns = 3;
    grid->cellSize = {176, 64};
    grid->spacing = {16, 18};
    std::vector<GenericUI::GenericInteractiveUI*> row;
    // Going in number order makes a toggle's place in langToggles its language number.
    for (int language = 0; language < static_cast<int>(LocalisationManager::kCodes.size()); ++language) {
        GenericUI::GenericUIToggle* toggle = MakeLanguageToggle(chips, language);
        timer->langToggles.push_back(toggle);
        row.push_back(toggle);
    }
    // The button has a panel of its own, inactive at first, so it can be shown separately from the
    // language choice.
    GameObject* holder = MenuWidgets::MakeRect(panel->gameObject(), "LanguageContinuePanel");
    holder->GetComponent<RectTransform>()->SetFixed({0.5f, 0.83f}, {300, MenuStyle::kButtonHeight});
    holder->AddComponent<GenericUI::PanelElementAlpha>()->tweenSeconds = 0.3f;
    auto* holderPanel = holder->AddComponent<GenericUI::GenericUIPanel>();
    holderPanel->defaultActiveState = false;
    GenericUI::GenericUIButton* button =
        MenuWidgets::MakeButton(holder, "LanguageContinue", {"story.continue", "Continue"}, true);
    // Fills the holder, whose box therefore sets the button's size.
    button->gameObject()->GetComponent<RectTransform>()->SetStretch();
    // Up and down link the first chip with the button, and the sideways row adds the remaining
    // chips. row.front() needs at least one language.
    panel->SetColumns({{{row.front(), button}}});
    panel->AddSideways(row);
    timer->LangUIPanel = panel;
    timer->LangUIContinueBtnPanel = holderPanel;
    timer->LangUIContinueBtn = button;
}

}  // namespace

void BuildIntroNarrative(platform::World& world) {
    const SceneKit kit(world);
    BuildCamera(kit);
    BuildKeepers(kit);
    // Called for its effect on the world; the returned system is not used here.
    world.Get<platform::ui::UiRaycaster>();
    // The keys and the pad move through the language panel as through the menus.
    kit.Add<MenuInput>(kit.Make("MenuInput"));
    // This object carries the story's timer and animator. The language panel gets a separate
    // canvas below.
    GameObject* story = kit.Make("Canvas");
    auto* timer = kit.Add<NarrativeTimer>(story);
    timer->anim = kit.AddAnimator(story, "anim/IntroNarrative");
    BuildLanguagePanel(MenuWidgets::MakeCanvas(world, "LanguageCanvas", kStoryCanvasOrder), timer);
}

// Makes no control or loader, since those from the opening scene last for the whole run.
void BuildEndNarrative(platform::World& world) {
    const SceneKit kit(world);
    BuildCamera(kit);
    GameObject* story = kit.Make("Canvas");
    auto* timer = kit.Add<NarrativeEndTimer>(story);
    timer->anim = kit.AddAnimator(story, "anim/EndNarrative");
}
