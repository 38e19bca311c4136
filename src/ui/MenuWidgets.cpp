/*
 * Builds the menus' controls as small trees of game objects carrying rects, images, texts and the
 * behaviours that animate them. Callers work downwards: a canvas, then shades and panels on it,
 * then controls inside a panel. MakeRect lies under every piece except the canvas, MakeRow under
 * the switch, slider and chip rows, and AddPressLook is shared by the controls. The interactive
 * builders add their graphics and look components before the control component they return.
 */
#include "ui/MenuWidgets.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCanvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "ui/ControllerPanel.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/InteractionElements.h"
#include "ui/MenuStyle.h"
#include "ui/PanelElements.h"
#include "ui/ToggleElements.h"

using platform::GameObject;
using platform::Vec2;
using platform::ui::RectTransform;
using platform::ui::UiImage;

namespace MenuWidgets {
namespace {

UiImage* AddImage(GameObject* object, platform::Color color, float radius) {
    auto* image = object->AddComponent<UiImage>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

// The interaction look every control shares: it grows a little under the pointer and dips when pressed.
void AddPressLook(GameObject* object) {
    auto* scale = object->AddComponent<GenericUI::InteractionElementScale>();
    scale->scale_OnHover = {1.04f, 1.04f, 1};
    scale->scale_Click = {1.08f, 1.08f, 1};
}

// A row: a faint band, the label on the left and the control's place on the right.
GameObject* MakeRow(GameObject* parent, const std::string& name, const Words& label, float controlWidth) {
    GameObject* row = MakeRect(parent, name);
    // The band is decoration, so it leaves pointer hits to the control lying on it.
    AddImage(row, MenuStyle::kRow, 18)->raycastTarget = false;
    GameObject* text = MakeText(row, "Label", label, MenuStyle::kLabelText, MenuStyle::kLabel)->gameObject();
    auto* textRect = text->GetComponent<RectTransform>();
    textRect->anchorMin = {0, 0};
    textRect->anchorMax = {1, 1};
    // The label stretches with the row but gives up the control's width plus 56 units. For a
    // 92-wide switch that is 148, so in a 600-wide row the text is 452 wide, runs from 20 to 472,
    // and leaves 128 for the switch and its margins.
    textRect->sizeDelta = {-(controlWidth + 56), 0};
    textRect->pivot = {0, 0.5f};
    textRect->anchoredPosition = {20, 0};
    text->GetComponent<platform::ui::UiText>()->align = platform::TextAlign::MiddleLeft;
    return row;
}

}  // namespace

GameObject* MakeCanvas(platform::World& world, const std::string& name, int sortingOrder) {
    GameObject* canvas = world.Create(name);
    canvas->AddComponent<platform::ui::ScreenCanvas>()->sortingOrder = sortingOrder;
    return canvas;
}

// Creates the child in its parent's world. The rect is added at once because the other builders
// fetch it with GetComponent and use the result unchecked.
GameObject* MakeRect(GameObject* parent, const std::string& name) {
    GameObject* object = parent->world().Create(name, parent);
    object->AddComponent<RectTransform>();
    return object;
}

GenericUI::GenericUIPanel* MakeDimmer(GameObject* canvas, const std::string& name) {
    GameObject* dim = MakeRect(canvas, name);
    dim->GetComponent<RectTransform>()->SetStretch();
    AddImage(dim, MenuStyle::kDimmer, 0);
    auto* fade = dim->AddComponent<GenericUI::PanelElementAlpha>();
    fade->tweenSeconds = 0.25f;
    auto* panel = dim->AddComponent<GenericUI::GenericUIPanel>();
    panel->defaultActiveState = false;
    return panel;
}

ControllerPanel* MakePanel(GameObject* canvas, const std::string& name, const Words& title, Vec2 size) {
    // Two nested objects share the work: the frame holds the fixed size and is shrunk to fit the
    // window, while the inner object stretches over it and carries the fade and the growth. This
    // keeps the fitting and the animation off the same transform.
    GameObject* frame = MakeRect(canvas, name + "Frame");
    frame->GetComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, size);
    frame->AddComponent<platform::ui::FitInParent>();
    GameObject* object = MakeRect(frame, name);
    object->GetComponent<RectTransform>()->SetStretch();
    UiImage* back = AddImage(object, MenuStyle::kPanel, MenuStyle::kRadius);
    back->outlineWidth = 3;
    back->outlineColor = MenuStyle::kPanelRim;
    back->shadowOffset = 10;
    auto* fade = object->AddComponent<GenericUI::PanelElementAlpha>();
    fade->tweenSeconds = 0.25f;
    auto* grow = object->AddComponent<GenericUI::PanelElementScale>();
    // Opening grows the panel from 92 percent, and OutBack runs slightly past full size before it
    // settles.
    grow->tweenDefaultScale = {0.92f, 0.92f, 1};
    grow->tweenSeconds = 0.3f;
    grow->tweenCurve = platform::Ease::OutBack;
    auto* heading = MakeText(object, "Title", title, MenuStyle::kTitleSize, MenuStyle::kTitle);
    auto* headingRect = heading->gameObject()->GetComponent<RectTransform>();
    // These values replace the stretch MakeText has set. Y counts down from the top edge, so the
    // title occupies 26 to 90 and, being 48 narrower than the panel, keeps 24 units free on each
    // side.
    headingRect->anchorMin = {0, 0};
    headingRect->anchorMax = {1, 0};
    headingRect->pivot = {0.5f, 0};
    headingRect->sizeDelta = {-48, 64};
    headingRect->anchoredPosition = {0, 26};
    // The keys' highlight: a warm rim that glides onto the selected control.
    GameObject* highlight = MakeRect(object, "Selector");
    // The fill is fully transparent, so only the outline shows. Pointer hits are turned off below
    // because the rim sits over the selected control and would otherwise take its clicks.
    UiImage* rim = AddImage(highlight, {0, 0, 0, 0}, 24);
    rim->outlineWidth = 4;
    rim->outlineColor = MenuStyle::kHighlight;
    rim->raycastTarget = false;
    auto* panel = object->AddComponent<ControllerPanel>();
    panel->defaultActiveState = false;
    panel->selector = highlight;
    AddPressLook(highlight);
    panel->selectorAnimator = highlight->AddComponent<GenericUI::CustomAnimation>();
    return panel;
}

platform::ui::UiText* MakeText(GameObject* parent, const std::string& name, const Words& text, float size,
                               platform::Color color) {
    GameObject* object = MakeRect(parent, name);
    object->GetComponent<RectTransform>()->SetStretch();
    auto* label = object->AddComponent<platform::ui::UiText>();
    label->text = text.english;
    label->fontSize = size;
    label->color = color;
    // Only words with a key get the component that swaps in a translation. It is updated at once,
    // so a label made while another language is active does not begin in English.
    if (!text.key.empty()) {
        auto* localised = object->AddComponent<LocalisedText>();
        localised->words = text;
        localised->UpdateText();
    }
    return label;
}

GenericUI::GenericUIButton* MakeButton(GameObject* parent, const std::string& name, const Words& label, bool primary) {
    // The rect gets no size or position here; placing the button is left to the caller.
    GameObject* object = MakeRect(parent, name);
    // Half the standard height as corner radius, 36 for 72, makes the button's ends fully round at
    // that height.
    UiImage* face =
        AddImage(object, primary ? MenuStyle::kPrimary : MenuStyle::kButton, MenuStyle::kButtonHeight * 0.5f);
    face->shadowOffset = 5;
    MakeText(object, "Label", label, MenuStyle::kButtonText, MenuStyle::kInk)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->SetStretch(10);
    AddPressLook(object);
    auto* tint = object->AddComponent<GenericUI::InteractionElementImage>();
    // Rest and hover both repeat the face's own colour, so the tint keeps a primary button pink.
    // Hovering then shows by size alone, and pressing by colour as well.
    tint->color_Default = face->color;
    tint->color_Hover = face->color;
    tint->color_OnPointerDown = MenuStyle::kButtonPressed;
    auto* button = object->AddComponent<GenericUI::GenericUIButton>();
    button->Btn();
    return button;
}

GenericUI::GenericUIToggle* MakeToggleRow(GameObject* parent, const std::string& name, const Words& label) {
    constexpr Vec2 kTrack{92, 46};
    GameObject* row = MakeRow(parent, name + "Row", label, kTrack.x);
    GameObject* object = MakeRect(row, name);
    object->GetComponent<RectTransform>()->SetFixed({1, 0.5f}, kTrack, {-16, 0});
    // A radius of half the track's height, 23 for 46, rounds its ends completely.
    AddImage(object, MenuStyle::kTrackOff, kTrack.y * 0.5f);
    auto* trackColour = object->AddComponent<GenericUI::ToggleElementColor>();
    trackColour->color_On = MenuStyle::kTrackOn;
    trackColour->color_Off = MenuStyle::kTrackOff;
    GameObject* knob = MakeRect(object, "Knob");
    auto* knobRect = knob->GetComponent<RectTransform>();
    // Anchor and pivot both sit on the left edge, so the knob's x is simply its gap from the
    // track's left end.
    knobRect->anchorMin = knobRect->anchorMax = {0, 0.5f};
    knobRect->pivot = {0, 0.5f};
    knobRect->sizeDelta = {38, 38};
    knobRect->anchoredPosition = {4, 0};
    UiImage* knobImage = AddImage(knob, MenuStyle::kKnob, 19);
    knobImage->shape = UiImage::Shape::Circle;
    // The pointer passes through the knob to the track, the object that holds the toggle.
    knobImage->raycastTarget = false;
    auto* slide = knob->AddComponent<GenericUI::ToggleElementPosition>();
    slide->position_Off = {4, 0};
    // The 42 is the knob's 38 plus a margin of 4. On a 92-wide track the knob slides from 4 to 50
    // and ends at 88, leaving the same 4 units free on the right. Change it together with the
    // knob's size.
    slide->position_On = {kTrack.x - 42, 0};
    AddPressLook(object);
    auto* toggle = object->AddComponent<GenericUI::GenericUIToggle>();
    toggle->Tgl();
    return toggle;
}

GenericUI::GenericUISlider* MakeSliderRow(GameObject* parent, const std::string& name, const Words& label) {
    constexpr float kWidth = 220;
    GameObject* row = MakeRow(parent, name + "Row", label, kWidth);
    GameObject* object = MakeRect(row, name);
    object->GetComponent<RectTransform>()->SetFixed({1, 0.5f}, {kWidth, 40}, {-20, 0});
    // An invisible band that catches the pointer over the slider's whole height.
    AddImage(object, {0, 0, 0, 0}, 0);
    GameObject* track = MakeRect(object, "Track");
    auto* trackRect = track->GetComponent<RectTransform>();
    trackRect->anchorMin = {0, 0.5f};
    trackRect->anchorMax = {1, 0.5f};
    // Only the drawn bar is thin, at 12 units; the band that takes the pointer is 40 high.
    trackRect->sizeDelta = {0, 12};
    // Track, fill and handle all ignore the pointer, so a drag started on any of them reaches the
    // band, the object that owns the slider.
    AddImage(track, MenuStyle::kTrackOff, 6)->raycastTarget = false;
    // Fill and handle are children of the track, so their positions are measured along the bar and
    // not along the whole row.
    GameObject* fill = MakeRect(track, "Fill");
    auto* fillRect = fill->GetComponent<RectTransform>();
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    fillRect->pivot = {0, 0.5f};
    fillRect->sizeDelta = {0, 0};
    AddImage(fill, MenuStyle::kTrackOn, 6)->raycastTarget = false;
    GameObject* handle = MakeRect(track, "Handle");
    auto* handleRect = handle->GetComponent<RectTransform>();
    handleRect->sizeDelta = {34, 34};
    UiImage* knob = AddImage(handle, MenuStyle::kKnob, 17);
    knob->shape = UiImage::Shape::Circle;
    knob->raycastTarget = false;
    knob->shadowOffset = 3;
    AddPressLook(object);
    auto* slider = object->AddComponent<GenericUI::GenericUISlider>();
    // The inner slider must be given both rects, as they are the parts that show its value.
    slider->Slider()->fillRect = fillRect;
    slider->Slider()->handleRect = handleRect;
    return slider;
}

GameObject* MakeChipRow(GameObject* parent, const std::string& name, const Words& label, int count, Vec2 chipSize) {
    constexpr float kGap = 6;
    // There is one gap fewer than there are chips: five chips 60 wide need 300 + 24 = 324. The
    // count must be at least 1, since 0 would give a width of -6.
    const float width = static_cast<float>(count) * chipSize.x + static_cast<float>(count - 1) * kGap;
    GameObject* row = MakeRow(parent, name + "Row", label, width);
    GameObject* chips = MakeRect(row, name + "Chips");
    chips->GetComponent<RectTransform>()->SetFixed({1, 0.5f}, {width, chipSize.y}, {-12, 0});
    auto* grid = chips->AddComponent<platform::ui::GridLayout>();
    // One column per chip keeps them all on a single line, which the width above fits exactly.
    grid->columns = count;
    grid->cellSize = chipSize;
    grid->spacing = {kGap, 0};
    return chips;
}

GenericUI::GenericUIToggle* MakeChip(GameObject* parent, const std::string& name, const Words& label) {
    // No size is set here, because in a chip row the grid's cells supply it.
    GameObject* object = MakeRect(parent, name);
    UiImage* face = AddImage(object, MenuStyle::kTrackOff, 20);
    face->outlineWidth = 2;
    face->outlineColor = MenuStyle::kPanelRim;
    auto* colour = object->AddComponent<GenericUI::ToggleElementColor>();
    colour->color_On = MenuStyle::kTrackOn;
    colour->color_Off = MenuStyle::kTrackOff;
    MakeText(object, "Label", label, 22, MenuStyle::kTitle);
    AddPressLook(object);
    // Each chip is a switch of its own and nothing here turns its neighbours off, so keeping a
    // single choice lit is up to the caller.
    auto* toggle = object->AddComponent<GenericUI::GenericUIToggle>();
    toggle->Tgl();
    return toggle;
}

}  // namespace MenuWidgets
