/*
 * Checks how panels show and hide with their elements and the panels they activate, and how
 * buttons, switches and highlights answer the pointer and code. Time passes only when a test steps
 * the world, so each waits with Run for just as long as its tweens need. A panel asks its elements
 * to show or hide, and only once they report back may its object go inactive. The panel tests
 * mostly use a counting element with a set length, and ControlTest extends the same fixture with a
 * button that scales.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "audio/SoundController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiToggle.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/GenericUIPanel.h"
#include "ui/InteractionElements.h"
#include "ui/PanelElements.h"
#include "ui/ToggleControl.h"

using namespace GenericUI;
using platform::GameObject;

namespace {

constexpr float kFrame = 1 / 60.f;

// An element that takes `seconds` to show or hide and counts how often it was asked.
class TimedElement : public PanelElementBase {
public:
    // Counted per element and added up by PanelTest::Shows, so a panel shown twice by mistake
    // gives a 2 even though it looks the same.
    int shows = 0;
    int hides = 0;
    void Initiate() override {}
    // The tween moves nothing; only its length and its end matter. The callback is passed on to
    // Run, which reports the end to the panel.
    void Activate(std::function<void()> done) override {
        ++shows;
        Run(
            tweenDelay, [](float) {}, std::move(done));
    }
    // Hiding starts with no delay, so the element's tweenSeconds alone sets when the panel hears
    // that it is done.
    void DeActivate(std::function<void()> done) override {
        ++hides;
        Run(
            0, [](float) {}, std::move(done));
    }
};

class PanelTest : public testing::Test {
protected:
    PanelTest() : scope(world) {}

    // A panel whose object goes inactive once hidden, with elements taking those seconds.
    GenericUIPanel* Panel(const char* name, const std::vector<float>& seconds = {0.2f}) {
        GameObject* object = world.Create(name);
        // One element per entry: {0.2f, 1.0f} gives a quick and a slow one, and an empty list
        // gives a panel with none.
        for (float s : seconds) object->AddComponent<TimedElement>()->tweenSeconds = s;
        auto* panel = object->AddComponent<GenericUIPanel>();
        panel->defaultActiveState = false;
        return panel;
    }
    static int Shows(GenericUIPanel* p) {
        int n = 0;
        for (auto* e : p->gameObject()->GetComponents<TimedElement>()) n += e->shows;
        return n;
    }
    // Works in whole frames and may go a little past the asked time, about 30 steps for 0.5 s. The
    // tests leave a margin around tween lengths for this reason.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
    }

    platform::World world;
    platform::CurrentWorldScope scope;
};

TEST_F(PanelTest, ShowingCascadesDownTheActivationsAndHidingFollows) {
    GenericUIPanel* a = Panel("a");
    GenericUIPanel* b = Panel("b");
    GenericUIPanel* c = Panel("c");
    a->activations = {b};
    b->activations = {c};
    world.Step(kFrame);  // hidden panels go before their first frame
    EXPECT_FALSE(c->gameObject()->activeSelf());
    a->SetShowPanel(true);
    a->SetShowPanel(true);  // twice: shown once
    for (auto* p : {a, b, c}) {
        EXPECT_TRUE(p->ShowPanel());
        EXPECT_TRUE(p->gameObject()->activeSelf());
        EXPECT_EQ(Shows(p), 1);
    }
    a->SetShowPanel(false);
    // 0.3 s covers one hide of 0.2 s but not three in a row, so the panels must hide side by side
    // and not wait for each other.
    Run(0.3f);
    for (auto* p : {a, b, c}) EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST_F(PanelTest, ACycleOfActivationsShowsEachPanelOnce) {
    GenericUIPanel* a = Panel("a");
    GenericUIPanel* b = Panel("b");
    GenericUIPanel* c = Panel("c");
    a->activations = {b};
    b->activations = {c};
    // Closes the ring. Showing a reaches c, which asks for a again; the walk ends there only
    // because a already counts as shown. Hiding needs the same stop, or it would go round for
    // ever.
    c->activations = {a};
    a->SetShowPanel(true);
    for (auto* p : {a, b, c}) EXPECT_EQ(Shows(p), 1);
    a->SetShowPanel(false);
    Run(0.3f);
    for (auto* p : {a, b, c}) EXPECT_FALSE(p->ShowPanel());
}

TEST_F(PanelTest, APanelGoesOnlyWhenItsSlowestElementIsDone) {
    GenericUIPanel* panel = Panel("panel", {0.2f, 1.0f});
    panel->SetShowPanel(true);
    // Long enough for both elements to finish showing, so the hide below starts from a settled
    // panel.
    Run(1.1f);
    panel->SetShowPanel(false);
    Run(0.5f);
    // At 0.5 s the element of 0.2 s is done but the one of 1 s is not. The object must stay
    // active, and the world must report that it is busy, until the last one ends.
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(world.activity().Busy());
    // Brings the hide to 1.1 s in all, past the slow element's end.
    Run(0.6f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(world.activity().Busy());
}

TEST_F(PanelTest, APanelWithoutElementsStillGoesAndShowingAgainCancelsAHide) {
    GenericUIPanel* bare = Panel("bare", {});
    bare->SetShowPanel(true);
    bare->SetShowPanel(false);
    // With no element there is no end to wait for, so the object goes within the call itself,
    // before a single step.
    EXPECT_FALSE(bare->gameObject()->activeSelf());

    GenericUIPanel* panel = Panel("panel", {0.5f});
    panel->SetShowPanel(true);
    panel->SetShowPanel(false);
    Run(0.2f);
    panel->SetShowPanel(true);  // the earlier hide's end must not take it away
    // Takes the time since the hide began to 0.7 s, past the 0.5 s at which its end would have
    // come.
    Run(0.5f);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(PanelTest, AShownPanelHeldOffTheScreenStaysShownAndComesBack) {
    GenericUIPanel* panel = Panel("held");
    panel->SetShowPanel(true);
    // Being shown and being visible are kept apart: this takes the object off the screen while
    // ShowPanel stays true, so the panel can return without being shown anew.
    panel->SetIsVisuallyShowingPanel(false);
    Run(0.3f);
    EXPECT_TRUE(panel->ShowPanel());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    panel->SetIsVisuallyShowingPanel(true);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // A panel not shown ignores it.
    GenericUIPanel* hidden = Panel("hidden");
    world.Step(kFrame);
    hidden->SetIsVisuallyShowingPanel(true);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
}

TEST_F(PanelTest, AFadeSwitchesInputAtOnceAndAlphaOverTime) {
    GameObject* object = world.Create("faded");
    auto* fade = object->AddComponent<PanelElementAlpha>();
    fade->tweenSeconds = 0.25f;
    auto* panel = object->AddComponent<GenericUIPanel>();
    world.Step(kFrame);
    // The test adds no canvas group, so one of the components above must have brought it.
    auto* group = object->GetComponent<platform::ui::UiCanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    panel->SetShowPanel(true);
    // Checked before any step: input opens with the call, while alpha needs its 0.25 s. Hiding
    // works the same way, so a panel that is still fading out can no longer be pressed.
    EXPECT_TRUE(group->blocksRaycasts);
    Run(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    panel->SetShowPanel(false);
    EXPECT_FALSE(group->interactable);
    Run(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_TRUE(object->activeSelf());  // defaultActiveState keeps it
}

TEST_F(PanelTest, ASlideAndAGrowGoThereOnShowingAndBackOnHiding) {
    GameObject* object = world.Create("sliding");
    auto* rect = object->AddComponent<platform::ui::RectTransform>();
    auto* slide = object->AddComponent<PanelElementPosition>();
    slide->tweenDefaultLocalPosition = {0, 300};
    slide->tweenToLocalPosition = {0, 20};
    auto* grow = object->AddComponent<PanelElementScale>();
    grow->tweenDefaultScale = {0.5f, 0.5f, 1};
    grow->tweenToScale = {1, 1, 1};
    auto* panel = object->AddComponent<GenericUIPanel>();
    // The first step puts the elements into their hidden pose, at y 300 and half scale, without a
    // tween to wait for.
    world.Step(kFrame);
    EXPECT_EQ(rect->anchoredPosition, (platform::Vec2{0, 300}));
    EXPECT_FLOAT_EQ(object->transform().localScale.x, 0.5f);
    panel->SetShowPanel(true);
    // No length is set here, so the elements use their own default, which 1.1 s covers.
    Run(1.1f);
    EXPECT_EQ(rect->anchoredPosition, (platform::Vec2{0, 20}));
    EXPECT_FLOAT_EQ(object->transform().localScale.x, 1);
    panel->SetShowPanel(false);
    Run(0.5f);
    panel->SetShowPanel(true);  // half way back: it turns round from where it is
    Run(1.1f);
    EXPECT_EQ(rect->anchoredPosition, (platform::Vec2{0, 20}));
    // A last full hide shows that the turn half way did not shift the end points: the pose is
    // exactly the hidden one from the start.
    panel->SetShowPanel(false);
    Run(1.1f);
    EXPECT_EQ(rect->anchoredPosition, (platform::Vec2{0, 300}));
    EXPECT_FLOAT_EQ(object->transform().localScale.x, 0.5f);
}

class ControlTest : public PanelTest {
protected:
    // The scaling element is in place before the button is added. It is also kept in scale so that
    // a test can read its default; a second call would point scale at the newer button.
    GenericUIButton* Button() {
        GameObject* object = world.Create("button");
        object->AddComponent<platform::ui::RectTransform>();
        scale = object->AddComponent<InteractionElementScale>();
        return object->AddComponent<GenericUIButton>();
    }
    InteractionElementScale* scale = nullptr;
    // One plain event serves for every call, since these tests look at which handler runs and not
    // at what the event holds.
    platform::PointerEvent e;
};

TEST_F(ControlTest, PressesAndHoversStackAndAllEndInDefault) {
    GenericUIButton* button = Button();
    using Step = void (GenericInteractiveUI::*)(const platform::PointerEvent&);
    // The pointer may be released over the control and then leave, or leave while held and be
    // released outside. Both orders have to end in the same state.
    const std::vector<std::vector<Step>> orders = {
        {&GenericInteractiveUI::OnPointerDown, &GenericInteractiveUI::OnPointerEnter,
         &GenericInteractiveUI::OnPointerUp, &GenericInteractiveUI::OnPointerExit},
        {&GenericInteractiveUI::OnPointerDown, &GenericInteractiveUI::OnPointerEnter,
         &GenericInteractiveUI::OnPointerExit, &GenericInteractiveUI::OnPointerUp}};
    for (const auto& order : orders) {
        (button->*order[0])(e);
        (button->*order[1])(e);
        EXPECT_EQ(button->State(), UIInteractions::OnPointerEnter);
        (button->*order[2])(e);
        (button->*order[3])(e);
        // The same button serves both orders, so a press or hover left over from the first would
        // show up in the second.
        EXPECT_EQ(button->State(), UIInteractions::Default);
    }
    // The state is back at once, but the scale follows by tween and needs time to reach 1.
    Run(0.5f);
    EXPECT_FLOAT_EQ(button->transform().localScale.x, 1);
}

TEST_F(ControlTest, AClickEndsAtTheDefaultScaleWhateverTheState) {
    GenericUIButton* button = Button();
    int clicks = 0;
    auto heard = button->onInteractiveUIClicked.Connect([&](GenericInteractiveUI*) { ++clicks; });
    button->OnPointerEnter(e);
    button->OnPointerClick(e);
    // The pointer never leaves, so the button is still hovered when the click's animation ends.
    // The scale has to settle at the default even so, not at the hover size.
    Run(0.5f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->transform().localScale.x, scale->scale_Default.x);
}

TEST_F(ControlTest, AFadedOrHiddenControlIgnoresThePointer) {
    GenericUIButton* button = Button();
    int clicks = 0;
    auto heard = button->Btn()->onClick.Connect([&] { ++clicks; });
    button->SetFadedShow(false);
    button->OnPointerDown(e);
    button->OnPointerClick(e);
    // Clicks the platform button directly as well, so the control must have switched off the
    // button beneath it and not just its own handlers.
    button->Btn()->OnPointerClick(e);
    EXPECT_EQ(button->State(), UIInteractions::Default);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(button->gameObject()->GetComponent<platform::ui::UiCanvasGroup>()->alpha, 0.4f);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    // Fading is undone by the same call with true. The one click from Submit shows that input
    // works again and that the earlier clicks were dropped, not kept for later.
    button->SetFadedShow(true);
    button->Submit();
    EXPECT_EQ(clicks, 1);
    // Hiding goes further than fading: the object itself goes inactive, where a faded one stays
    // active at alpha 0.4.
    button->SetHidden(true);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(ControlTest, ACustomAnimationNeverCountsAsAControlYetHearsThePointer) {
    GameObject* object = world.Create("highlight");
    object->AddComponent<InteractionElementScale>();
    auto* custom = object->AddComponent<CustomAnimation>();
    // Reports itself as not usable, yet unlike a faded button it still follows the pointer's
    // state, which is all that a highlight needs.
    EXPECT_FALSE(custom->IsInteractable());
    custom->OnPointerDown(e);
    EXPECT_EQ(custom->State(), UIInteractions::OnPointerDown);
}

TEST_F(ControlTest, ASwitchSetFromCodeTellsNobodyAndAPressTellsOnce) {
    GameObject* object = world.Create("switch");
    auto* toggle = object->AddComponent<GenericUIToggle>();
    auto* control = object->AddComponent<ToggleControl>();
    control->Bind(toggle, true);
    std::vector<bool> told;
    auto heard = control->changed.Connect([&](bool on) { told.push_back(on); });
    control->SetToggleValNoSound(false);
    // Despite the two names, neither call fires changed. They differ from a press, which does.
    control->SetToggleValSound(true);
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(toggle->IsOn());
    // The switch is on after the call above, so the press turns it off and listeners hear false,
    // once.
    toggle->Tgl()->Press();
    EXPECT_EQ(told, (std::vector<bool>{false}));
    EXPECT_FALSE(control->isON());
}

}  // namespace

namespace {

TEST_F(ControlTest, SwitchesClickOnlyAfterTheSceneHasSettledAndNotTwiceAtOnce) {
    auto& sounds = world.Get<audio::SoundController>().sinks().Recording();
    GameObject* object = world.Create("switch");
    auto* toggle = object->AddComponent<GenericUIToggle>();
    auto* control = object->AddComponent<ToggleControl>();
    control->Bind(toggle, false);
    // Collects the id of each recorded request without a filter, so any other sound would fail the
    // comparison too.
    const auto clicks = [&] {
        std::vector<int> ids;
        for (const auto& r : sounds.Requests()) ids.push_back(r.id);
        return ids;
    };
    // Starting from off, the four presses give on, off, on, off. Only the second and fourth are
    // heard, both turning it off, and the switch ends off. Silence affects the sound alone: the
    // unheard presses still change the value.
    toggle->Tgl()->Press();  // within the first 2 s: silent
    Run(2.1f);
    toggle->Tgl()->Press();  // off: 67
    toggle->Tgl()->Press();  // at once again: silent
    // Waits out the short gap during which a repeated click is held back.
    Run(0.2f);
    toggle->Tgl()->Press();  // off again: 67
    EXPECT_EQ(clicks(), (std::vector<int>{67, 67}));
    EXPECT_FALSE(control->isON());
}

}  // namespace
