/*
 * Moves a ControllerPanel's selection by navigation commands and by the pointer, and checks which
 * control is selected, what gets pressed and which move sounds are asked for. A test makes its
 * controls as children of the panel, hands them over in columns through Show, and sends commands
 * through the world's Navigation. Selected gives the name of the current control, while press
 * counts and recorded sounds show the side effects. Show must come before the first command, since
 * a hidden panel takes none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"
#include "ui/ControllerPanel.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/MenuSounds.h"

using GenericUI::GenericInteractiveUI;
using platform::ui::NavCommand;

namespace {

constexpr float kFrame = 1 / 60.f;

class ControllerPanelTest : public testing::Test {
protected:
    ControllerPanelTest() : scope(world) {
        panel = world.Create("panel")->AddComponent<ControllerPanel>();
        // The selector is the moving highlight. It is a CustomAnimation of its own, so the panel
        // can play looks on it without it being one of the controls.
        selector = world.Create("selector")->AddComponent<GenericUI::CustomAnimation>();
        panel->selectorAnimator = selector;
    }

    // Adds a press counter along with the button: the first call owns presses[0], the second
    // presses[1], and so on. The handler captures the index and not a reference, because the
    // vector may move its elements when a later button is added.
    GenericUI::GenericUIButton* Button(const std::string& name, bool interactable = true) {
        auto* button = world.Create(name, panel->gameObject())->AddComponent<GenericUI::GenericUIButton>();
        button->SetInteractable(interactable);
        presses.push_back(0);
        const std::size_t index = presses.size() - 1;
        wiring.push_back(button->Btn()->onClick.Connect([this, index] { ++presses[index]; }));
        return button;
    }
    // The columns go in before the panel is shown, and the tests expect a selection straight
    // afterwards, with no command sent.
    void Show(std::vector<ControllerPanel::SelectionColumn> columns) {
        panel->SetColumns(std::move(columns));
        panel->SetShowPanel(true);
    }
    bool Send(NavCommand c) { return world.Get<platform::ui::Navigation>().Send(c); }
    std::string Selected() const {
        return panel->TargetSelection() != nullptr ? panel->TargetSelection()->gameObject()->name() : "none";
    }
    // The selection moves that were heard: 64 down or left, 65 up or right.
    std::vector<int> MoveSounds() {
        // Keeps the order of the requests but drops other ids, so press sounds do not disturb a
        // check on moves.
        std::vector<int> ids;
        for (const auto& r : world.Get<audio::SoundController>().sinks().Recording().Requests()) {
            if (r.id == static_cast<int>(MenuSounds::kSelectDown) || r.id == static_cast<int>(MenuSounds::kSelectUp))
                ids.push_back(r.id);
        }
        return ids;
    }

    platform::World world;
    platform::CurrentWorldScope scope;
    ControllerPanel* panel = nullptr;
    GenericUI::CustomAnimation* selector = nullptr;
    std::vector<int> presses;
    std::vector<platform::Connection> wiring;
};

TEST_F(ControllerPanelTest, DownSkipsAControlThatCannotBeUsedAndStopsAtTheLastRow) {
    // Asked for before the panel is shown, so that the recording covers the whole test.
    world.Get<audio::SoundController>().sinks().Recording();
    auto* a = Button("a");
    auto* b = Button("b", false);
    auto* c = Button("c");
    Show({{{a, b, c}}});
    EXPECT_EQ(Selected(), "a");
    EXPECT_EQ(a->State(), GenericUI::UIInteractions::OnPointerEnter);  // the highlight's look
    EXPECT_TRUE(Send(NavCommand::Down));
    EXPECT_EQ(Selected(), "c");
    EXPECT_EQ(a->State(), GenericUI::UIInteractions::Default);
    Send(NavCommand::Down);
    EXPECT_EQ(Selected(), "c");
    Send(NavCommand::Up);
    EXPECT_EQ(Selected(), "a");
    // Four moves would be wrong here: Down from a to c gives one 64 although it passes over b, the
    // second Down has nowhere to go and is silent, and Up gives one 65.
    EXPECT_EQ(MoveSounds(), (std::vector<int>{64, 65}));
}

TEST_F(ControllerPanelTest, ColumnsChangeSidewaysKeepingTheRowWithinTheShorterColumn) {
    world.Get<audio::SoundController>().sinks().Recording();
    auto* a = Button("a");
    auto* b = Button("b");
    auto* c = Button("c");
    Show({{{a, b}}, {{c}}});
    Send(NavCommand::Down);
    // The selection is on row 1, but the next column has only row 0, so the row is brought down to
    // 0 and c is selected.
    Send(NavCommand::Right);
    EXPECT_EQ(Selected(), "c");
    Send(NavCommand::Right);  // the last column: nothing moves, nothing sounds
    EXPECT_EQ(Selected(), "c");
    EXPECT_EQ(MoveSounds(), (std::vector<int>{64, 65}));
}

TEST_F(ControllerPanelTest, EmptyColumnsAreSkippedAndNeverSelected) {
    auto* a = Button("a");
    auto* b = Button("b");
    Show({{}, {{a}}, {}, {{b}}});
    // Column 0 is empty, so the selection starts in column 1. Right then passes over column 2 to
    // reach 3, and the last Left finds only the empty column 0 and stays.
    EXPECT_EQ(panel->currentColumn(), 1);
    EXPECT_EQ(Selected(), "a");
    Send(NavCommand::Right);
    EXPECT_EQ(Selected(), "b");
    Send(NavCommand::Left);
    EXPECT_EQ(Selected(), "a");
    Send(NavCommand::Left);
    EXPECT_EQ(Selected(), "a");
}

TEST_F(ControllerPanelTest, ControlsDestroyedByARebuildLeaveTheColumns) {
    auto* a = Button("a");
    auto* b = Button("b");
    Show({{{a, b}}});
    Send(NavCommand::Down);
    world.Destroy(b->gameObject());
    // The step lets the destruction take effect. The selection stood on b, the control that goes,
    // so it has to fall back to a row that still exists.
    world.Step(kFrame);
    EXPECT_EQ(panel->selectionColumn[0].rowUI.size(), 1u);
    EXPECT_EQ(Selected(), "a");
    Send(NavCommand::Down);
    Send(NavCommand::Submit);
    EXPECT_EQ(presses[0], 1);
}

TEST_F(ControllerPanelTest, SubmitPressesButtonsFlipsTogglesAndSkipsWhatCannotBeUsed) {
    auto* go = Button("go");
    auto* off = Button("off", false);
    auto* toggle = world.Create("toggle", panel->gameObject())->AddComponent<GenericUI::GenericUIToggle>();
    Show({{{go}}, {{off}}, {{toggle}}});
    Send(NavCommand::Submit);
    EXPECT_EQ(presses[0], 1);
    Send(NavCommand::Right);
    // Moving sideways may land on a control that cannot be used when it is alone in its column,
    // unlike Down, which passes over such rows. Submit therefore has to check again and press
    // nothing.
    EXPECT_EQ(Selected(), "off");
    Send(NavCommand::Submit);  // the highlight still plays its press
    EXPECT_EQ(presses[1], 0);
    EXPECT_EQ(selector->State(), GenericUI::UIInteractions::Default);
    Send(NavCommand::Right);
    Send(NavCommand::Submit);
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(ControllerPanelTest, ThePointerMovesTheSelectionAndTheKeysGoOnFromThere) {
    auto* a = Button("a");
    auto* b = Button("b");
    auto* c = Button("c");
    Show({{{a, b, c}}});
    // Entering b with the pointer takes the highlight from a as well, so there are never two lit
    // controls. Down then counts from b, not from where the keys last were.
    b->OnPointerEnter({});
    EXPECT_EQ(Selected(), "b");
    EXPECT_EQ(a->State(), GenericUI::UIInteractions::Default);
    Send(NavCommand::Down);
    EXPECT_EQ(Selected(), "c");
}

TEST_F(ControllerPanelTest, SideBySideControlsTakeLeftAndRightAndASliderMovesByKeys) {
    auto* top = Button("top");
    auto* en = Button("en");
    auto* zh = Button("zh");
    auto* slider = world.Create("slider", panel->gameObject())->AddComponent<GenericUI::GenericUISlider>();
    // Sets the starting value without telling listeners of a change.
    slider->Slider()->SetValueWithoutNotify(0.5f);
    Show({{{top, en, slider}}});
    // Only en is in the column; zh is reached through this sideways row. From zh, Down still leads
    // to the row after en, the slider.
    panel->AddSideways({en, zh});
    Send(NavCommand::Down);
    Send(NavCommand::Right);
    EXPECT_EQ(Selected(), "zh");
    Send(NavCommand::Right);  // the row's end
    EXPECT_EQ(Selected(), "zh");
    Send(NavCommand::Down);
    // On a slider, Left changes the value instead of the selection, one step of 0.1 from 0.5 to
    // 0.4.
    Send(NavCommand::Left);
    EXPECT_FLOAT_EQ(slider->Slider()->value(), 0.4f);
    Send(NavCommand::Up);
    Send(NavCommand::Left);
    EXPECT_EQ(Selected(), "en");
}

TEST_F(ControllerPanelTest, AHiddenPanelHearsNothing) {
    auto* a = Button("a");
    Show({{{a}}});
    panel->SetShowPanel(false);
    // False means that nobody took the command, so a hidden panel does not swallow it either.
    EXPECT_FALSE(Send(NavCommand::Submit));
    EXPECT_EQ(presses[0], 0);
}

}  // namespace
