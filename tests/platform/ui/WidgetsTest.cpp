/*
 * Checks the screen UI from pointer to pixel: which element or scene object gets a press, how
 * buttons, sliders and toggles answer, and where rectangles, layouts and wrapped text end up. The
 * canvas has its origin at the top left with y downwards, while the pointer's y runs upwards, so
 * tests that use both convert between them. Pointer tests feed a state and step the world; layout
 * tests call LayoutNow, FitNow or Resolve directly and need no frame.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "platform/input/Camera.h"
#include "platform/input/PointerSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/World.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCanvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

using namespace platform;
using namespace platform::ui;

namespace {

constexpr float kFrame = 1 / 60.f;

// Counts the pointer presses that reach an object of the scene (one with a collider).
class PressCounter : public Component {
public:
    int downs = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
};

// A 1280 x 720 window whose canvas is 1280 x 720 units; a collider fills the middle of the
// scene seen by a camera of 10 pixels a unit, and a button sits in the canvas's centre over it.
class ScreenUiTest : public testing::Test {
protected:
    ScreenUiTest() {
        world.Get<PointerSystem>().SetScreenSize(1280, 720);
        GameObject* cam = world.Create("camera");
        cam->SetTag("MainCamera");
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<Camera>();
        GameObject* board = world.Create("board");
        // At 10 pixels a unit this covers 400 x 400 pixels: x from 440 to 840 and y from 160 to
        // 560 in the window.
        board->AddComponent<BoxCollider2D>(Vec2{40, 40});
        boardPresses = board->AddComponent<PressCounter>();
        world.Get<UiRaycaster>();
        canvas = world.Create("canvas");
        canvas->AddComponent<ScreenCanvas>();
        button = Make("button", canvas)->AddComponent<UiButton>();
        // Centred at (640, 360), the button covers x from 540 to 740 and y from 320 to 400, well
        // inside the collider.
        button->gameObject()->GetComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {200, 80});
        button->gameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        clicks = button->onClick.Connect([this] { ++clicked; });
        // One frame runs before any tap, so the objects made above have been through a step.
        world.Step(kFrame);
    }

    GameObject* Make(const std::string& name, GameObject* parent) {
        GameObject* object = world.Create(name, parent);
        object->AddComponent<RectTransform>();
        object->AddComponent<UiImage>();
        return object;
    }

    // A tap at a pixel of the window (origin top left).
    void Tap(Vec2 topLeftPixels) {
        // The pointer's origin is at the bottom left, hence the flip by the window height.
        const Vec2 at{topLeftPixels.x, 720 - topLeftPixels.y};
        // A tap needs two frames, one with the pointer down and one with it released; the two
        // states differ only in that flag.
        world.Get<PointerSystem>().Feed({at, true, true, 1});
        world.Step(kFrame);
        world.Get<PointerSystem>().Feed({at, false, true, 1});
        world.Step(kFrame);
    }

    World world;
    GameObject* canvas = nullptr;
    UiButton* button = nullptr;
    PressCounter* boardPresses = nullptr;
    int clicked = 0;
    Connection clicks;
};

TEST_F(ScreenUiTest, AButtonTakesATapOnItAndHidesTheSceneBeneath) {
    Tap({640, 360});
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(boardPresses->downs, 0);
    EXPECT_TRUE(world.Get<PointerSystem>().pointer().pressStartedOnScreenUi);
    // Beside the button the scene gets the press.
    Tap({640 + 150, 360});
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(boardPresses->downs, 1);
    EXPECT_FALSE(world.Get<PointerSystem>().pointer().pressStartedOnScreenUi);
}

TEST_F(ScreenUiTest, AGroupThatTakesNoInputLeavesItsButtonDeafOrSeeThrough) {
    auto* group = button->gameObject()->AddComponent<UiCanvasGroup>();
    // The group only makes the button deaf; it still blocks rays, so the press reaches neither the
    // button nor the scene.
    group->interactable = false;
    Tap({640, 360});
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(boardPresses->downs, 0);  // still in the way
    group->blocksRaycasts = false;
    Tap({640, 360});
    EXPECT_EQ(boardPresses->downs, 1);
    // An inactive button is no obstacle, even with its group blocking again.
    button->gameObject()->SetActive(false);
    group->blocksRaycasts = true;
    Tap({640, 360});
    EXPECT_EQ(boardPresses->downs, 2);
}

TEST_F(ScreenUiTest, TheLatestOfOverlappingElementsAndTheHighestCanvasCatchThePointer) {
    GameObject* cover = Make("cover", canvas);
    // Covers the whole canvas, and the button with it, because it was made later under the same
    // parent.
    cover->GetComponent<RectTransform>()->SetStretch();
    EXPECT_EQ(world.Get<UiRaycaster>().HitTest({640, 360}), cover);
    GameObject* upper = world.Create("upper");
    upper->AddComponent<ScreenCanvas>()->sortingOrder = 5;
    GameObject* top = Make("top", upper);
    top->GetComponent<RectTransform>()->SetFixed({0, 0}, {50, 50});
    // A pointer y of 710 is 10 pixels below the window's top edge, inside the 50 x 50 corner
    // element.
    EXPECT_EQ(world.Get<UiRaycaster>().HitTest({10, 710}), top);
    EXPECT_EQ(world.Get<UiRaycaster>().HitTest({640, 360}), cover);
    // A canvas switched off, or gone, catches nothing.
    upper->SetActive(false);
    EXPECT_EQ(world.Get<UiRaycaster>().HitTest({10, 710}), cover);
    upper->SetActive(true);
    EXPECT_EQ(world.Get<UiRaycaster>().HitTest({10, 710}), top);
    world.Destroy(upper);
    // Asked before the next Step: a destroyed canvas stops catching at once, and the check after
    // the Step shows that nothing of it is left behind.
    EXPECT_EQ(world.Get<UiRaycaster>().HitTest({10, 710}), cover);
    world.Step(kFrame);
    EXPECT_EQ(world.Get<UiRaycaster>().HitTest({10, 710}), cover);
}

TEST_F(ScreenUiTest, ASliderFollowsThePointerAcrossItsWidthWithinItsRange) {
    GameObject* object = Make("slider", canvas);
    // The track runs from x = 100 to 500 and y = 600 to 640. A tap at x = 300 is (300 - 100) / 400
    // = 0.5 of the way, which gives 2 + 0.5 * 2 = 3.
    object->GetComponent<RectTransform>()->SetFixed({0, 0}, {400, 40}, {100, 600});
    auto* slider = object->AddComponent<UiSlider>();
    slider->minValue = 2;
    slider->maxValue = 4;
    std::vector<float> told;
    auto heard = slider->onValueChanged.Connect([&](float v) { told.push_back(v); });
    Tap({300, 620});  // half way
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // Values outside the range are clamped, and listeners are told the clamped value: 9 becomes 4
    // and -1 becomes 2.
    slider->SetValue(9);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    slider->SetValue(-1);
    EXPECT_FLOAT_EQ(slider->value(), 2);
    slider->SetValueWithoutNotify(3.5f);
    // (3.5 - 2) / (4 - 2) = 0.75. The quiet setter moved the slider, yet 3.5 is missing from what
    // was told.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.75f);
    EXPECT_EQ(told, (std::vector<float>{3, 4, 2}));
}

TEST_F(ScreenUiTest, AToggleFlipsOnAPressAndCodeMaySetItQuietly) {
    auto* toggle = Make("toggle", canvas)->AddComponent<UiToggle>();
    std::vector<bool> told;
    auto heard = toggle->onValueChanged.Connect([&](bool on) { told.push_back(on); });
    toggle->Press();
    // Puts the toggle back to off without telling, so the next Press turns it on again and true is
    // heard twice.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);  // no change, nothing told
    toggle->Press();
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
    // Press is then ignored, and the toggle stays on.
    toggle->interactable = false;
    toggle->Press();
    EXPECT_TRUE(toggle->isOn());
}

// A window size in pixels and the canvas size in units expected for it. For 1920 x 1080 a unit is
// 1080 / 720 = 1.5 pixels, so the width is 1920 / 1.5 = 1280 units.
struct CanvasCase {
    int width, height;
    Vec2 units;
};

class CanvasSizes : public testing::TestWithParam<CanvasCase> {};

// The canvas keeps 720 units across the window's shorter side.
TEST_P(CanvasSizes, FollowTheShorterSide) {
    World world;
    world.Get<PointerSystem>().SetScreenSize(GetParam().width, GetParam().height);
    auto* canvas = world.Create("canvas")->AddComponent<ScreenCanvas>();
    EXPECT_FLOAT_EQ(canvas->Root().size.x, GetParam().units.x);
    EXPECT_FLOAT_EQ(canvas->Root().size.y, GetParam().units.y);
    const Vec2 corner = canvas->ToPointer({0, 0});
    // The canvas's top left corner lies at the full window height in pointer coordinates, and the
    // way back must give 0 again.
    EXPECT_FLOAT_EQ(corner.y, static_cast<float>(GetParam().height));
    EXPECT_FLOAT_EQ(canvas->FromPointer(corner).y, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasSizes,
                         testing::Values(CanvasCase{1280, 720, {1280, 720}}, CanvasCase{720, 1280, {720, 1280}},
                                         CanvasCase{1920, 1080, {1280, 720}}, CanvasCase{360, 640, {720, 1280}}));

TEST(RectTransform, AnchorsPivotOffsetAndScaleNest) {
    World world;
    world.Get<PointerSystem>().SetScreenSize(1280, 720);
    GameObject* canvas = world.Create("canvas");
    canvas->AddComponent<ScreenCanvas>();
    GameObject* panel = world.Create("panel", canvas);
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->SetFixed({1, 0}, {200, 100}, {-20, 10});  // top right corner, inset
    UiRect r = panelRect->Resolve();
    EXPECT_FLOAT_EQ(r.min.x, 1280 - 20 - 200);
    EXPECT_FLOAT_EQ(r.min.y, 10);
    GameObject* child = world.Create("child", panel);
    auto* childRect = child->AddComponent<RectTransform>();
    childRect->SetStretch(10);
    // The right edge stays at 1260 while the width halves to 100, so the left edge moves from 1060
    // to 1160.
    panel->transform().localScale = {0.5f, 0.5f, 1};  // about its pivot, the top right corner
    r = panelRect->Resolve();
    EXPECT_FLOAT_EQ(r.min.x, 1280 - 20 - 100);
    EXPECT_FLOAT_EQ(r.size.y, 50);
    const UiRect c = childRect->Resolve();
    EXPECT_FLOAT_EQ(c.min.x, r.min.x + 5);  // the inset shrinks with its parent
    // Before scaling the child is 200 - 2 * 10 = 180 wide; halved with its parent that is 90.
    EXPECT_FLOAT_EQ(c.size.x, 100 - 10);
}

TEST(Layouts, AListStacksAndAGridFillsRowsFromTheTopLeft) {
    World world;
    world.Get<PointerSystem>().SetScreenSize(1000, 1000);
    GameObject* canvas = world.Create("canvas");
    // Equal to the window's side, so one unit is one pixel and the expected numbers can be read
    // directly.
    canvas->AddComponent<ScreenCanvas>()->referenceShortSide = 1000;
    GameObject* list = world.Create("list", canvas);
    list->AddComponent<RectTransform>()->SetFixed({0, 0}, {300, 600});
    auto* stack = list->AddComponent<ListLayout>();
    stack->childSize = 50;
    stack->spacing = 10;
    std::vector<RectTransform*> rows;
    rows.reserve(3);
    for (int i = 0; i < 3; ++i) rows.push_back(world.Create("row", list)->AddComponent<RectTransform>());
    rows[1]->gameObject()->SetActive(false);  // a hidden row takes no place
    stack->LayoutNow();
    EXPECT_FLOAT_EQ(rows[0]->Resolve().min.y, 0);
    // The third row takes the second place at 50 + 10 = 60; counting the hidden row would put it
    // at 120.
    EXPECT_FLOAT_EQ(rows[2]->Resolve().min.y, 60);
    EXPECT_FLOAT_EQ(rows[2]->Resolve().size.x, 300);

    GameObject* grid = world.Create("grid", canvas);
    grid->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {100, 100});
    grid->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    auto* cells = grid->AddComponent<GridLayout>();
    cells->columns = 2;
    cells->cellSize = {40, 30};
    cells->spacing = {10, 10};
    std::vector<RectTransform*> items;
    items.reserve(3);
    for (int i = 0; i < 3; ++i) items.push_back(world.Create("item", grid)->AddComponent<RectTransform>());
    cells->LayoutNow();
    // Two rows of two 40-wide cells, centred on the canvas centre (500, 500).
    EXPECT_FLOAT_EQ(items[0]->Resolve().min.x, 500 - 45);
    EXPECT_FLOAT_EQ(items[0]->Resolve().min.y, 500 - 35);
    EXPECT_FLOAT_EQ(items[1]->Resolve().min.x, 500 + 5);
    EXPECT_FLOAT_EQ(items[2]->Resolve().min.y, 500 + 5);
}

TEST(FitInParent, ShrinksALargePanelAndLeavesASmallOneAlone) {
    World world;
    world.Get<PointerSystem>().SetScreenSize(720, 1280);
    GameObject* canvas = world.Create("canvas");
    canvas->AddComponent<ScreenCanvas>();
    GameObject* wide = world.Create("wide", canvas);
    wide->AddComponent<RectTransform>()->sizeDelta = {1000, 400};
    auto* fit = wide->AddComponent<FitInParent>();
    fit->margin = 10;
    fit->FitNow();
    // The canvas is 720 units wide and the margin counts on both sides: (720 - 20) / 1000 = 0.7.
    EXPECT_FLOAT_EQ(wide->transform().localScale.x, 0.7f);
    wide->GetComponent<RectTransform>()->sizeDelta = {300, 300};
    fit->FitNow();
    // The scale is worked out afresh from the size, so it returns to 1 after the earlier shrink,
    // and a small panel is never enlarged beyond that.
    EXPECT_FLOAT_EQ(wide->transform().localScale.x, 1);
}

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

class TextWrapping : public testing::TestWithParam<WrapCase> {};

// Widths are counted in characters here.
TEST_P(TextWrapping, KeepsWordsWholeOnAsFewLinesAsFit) {
    // WrapLines takes its measure as a function, so the test needs no font.
    const auto measure = [](const std::string& s) { return static_cast<float>(s.size()); };
    EXPECT_EQ(UiText::WrapLines(GetParam().text, GetParam().width, measure), GetParam().lines);
}

// "the moves" has exactly 9 characters, so a line as wide as the limit still fits. A word longer
// than the limit gets a line of its own unbroken, a newline always breaks, and an empty text gives
// one empty line.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrapping,
                         testing::Values(WrapCase{"the moves ran out", 9, {"the moves", "ran out"}},
                                         WrapCase{"short", 20, {"short"}},
                                         WrapCase{"a enormousword b", 4, {"a", "enormousword", "b"}},
                                         WrapCase{"one\ntwo three", 20, {"one", "two three"}}, WrapCase{"", 5, {""}}));

}  // namespace

namespace {

// Widths counted in characters, a Chinese one as one.
float CharacterCount(const std::string& s) {
    // Skips UTF-8 continuation bytes, whose top two bits are 10, so a character of three bytes
    // counts once.
    return static_cast<float>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(ChineseWrapping, BreaksBetweenCharactersAndKeepsClosingMarksOffALineStart) {
    // The first two characters would fill the width of 2 but leave the mark to begin the next
    // line, so the second one moves down together with it.
    EXPECT_EQ(UiText::WrapLines("好梦！好梦", 2, CharacterCount), (std::vector<std::string>{"好", "梦！", "好梦"}));
    EXPECT_EQ(UiText::WrapLines("第 1-2 关", 20, CharacterCount), (std::vector<std::string>{"第 1-2 关"}));
    const std::string sentence = "还没填满所有雕像，步数就用完了。随时都可以「回来」再玩。";
    for (float width : {3.0f, 4.0f, 6.0f, 9.0f}) {
        const auto lines = UiText::WrapLines(sentence, width, CharacterCount);
        std::string joined;
        for (const std::string& line : lines) {
            // A closing mark may hang past the width by itself, never more.
            EXPECT_LE(CharacterCount(line), width + 1) << line;
            // rfind with position 0 can match only at the very start, so this asks whether the
            // line begins with the mark.
            for (const char* mark : {"，", "。", "」"}) EXPECT_NE(line.rfind(mark, 0), 0u) << line;
            EXPECT_FALSE(line.ends_with("「")) << line;
            joined += line;
        }
        // The sentence has no spaces that a break could swallow, so the joined lines must give it
        // back unchanged.
        EXPECT_EQ(joined, sentence);
        // The sentence has 28 characters and the widest limit is 9, so a single line would mean
        // that no wrapping was tested.
        EXPECT_GT(lines.size(), 1u);
    }
}

}  // namespace
