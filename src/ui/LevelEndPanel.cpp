/*
 * Builds the win, loss and left panels at the start, then watches the round every frame to decide
 * which of them to show. LateUpdate remembers how far the end sequence has come; once the outcome
 * is known and the board is cleared, Show puts the round's displays away and opens the matching
 * panel. Its buttons lead to Next or Retry, and both call HideAll before a round starts, which
 * brings the displays back and clears what was remembered. Without that reset LateUpdate would go
 * on treating the old outcome as shown.
 */
#include "ui/LevelEndPanel.h"

#include <algorithm>

#include "board/LevelStat.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "progress/GameMode.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/LevelWorlds.h"
#include "round/Game.h"
#include "round/RoundManager.h"
#include "round/WinPanel.h"
#include "ui/ControllerPanel.h"
#include "ui/FlowerIcon.h"
#include "ui/GameGUI.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/LocalisationManager.h"
#include "ui/MenuStyle.h"
#include "ui/MenuWidgets.h"

using platform::GameObject;
using platform::ui::RectTransform;

namespace {
constexpr int kEndCanvasOrder = 5;
constexpr int kMostFlowers = 3;
constexpr float kBloomDelay = 0.45f;  // between two flowers opening
// The seed colours by colour number: red, blue, purple, turquoise.
constexpr platform::Color kFlowerColours[4] = {
    {0.95f, 0.34f, 0.38f, 1}, {0.30f, 0.56f, 0.96f, 1}, {0.66f, 0.40f, 0.90f, 1}, {0.20f, 0.80f, 0.76f, 1}};

// Places a rect by the middle of its top edge, with y running downwards. The size is added to the
// span between the anchors, so anchors 0 and 1 with a width of -64 leave 32 free on either side.
void Place(GameObject* object, platform::Vec2 anchorMin, platform::Vec2 anchorMax, platform::Vec2 size,
           platform::Vec2 at) {
    auto* rect = object->GetComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = size;
    rect->anchoredPosition = at;
}
}  // namespace

void LevelEndPanel::Start() { Build(); }

// Lays out the frame that the three panels share; Build adds the buttons afterwards, and
// buttonCount has to match their number because the height of the list comes from it. Use
// withFlowers for one panel only: each such call appends three icons to flowerIcons_, and Show
// uses just the first three.
ControllerPanel* LevelEndPanel::BuildPanel(const std::string& name, const Words& title, const Words& message,
                                           bool withFlowers, int buttonCount, float height) {
    ControllerPanel* panel = MenuWidgets::MakePanel(canvas_, name, title, {540, height});
    GameObject* object = panel->gameObject();
    auto* text = MenuWidgets::MakeText(object, "Message", message, MenuStyle::kLabelText, MenuStyle::kSoftText);
    // With flowers the message goes below them: their row spans 100 to 224 and the text starts at
    // 230. Without them it moves up to 104 and gets the taller box.
    Place(text->gameObject(), {0, 0}, {1, 0}, {-64, withFlowers ? 40.0f : 110.0f}, {0, withFlowers ? 230.0f : 104.0f});
    if (withFlowers) {
        GameObject* row = MenuWidgets::MakeRect(object, "Flowers");
        Place(row, {0, 0}, {1, 0}, {0, 124}, {0, 100});
        auto* grid = row->AddComponent<platform::ui::GridLayout>();
        grid->columns = kMostFlowers;
        grid->cellSize = {116, 116};
        grid->spacing = {20, 0};
        for (int i = 0; i < kMostFlowers; ++i) {
            // An empty outline holds the place of each flower; the earned ones bloom over it.
            GameObject* slot = MenuWidgets::MakeRect(row, "FlowerSlot" + std::to_string(i + 1));
            slot->AddComponent<FlowerIcon>();
            GameObject* flower = MenuWidgets::MakeRect(slot, "Flower" + std::to_string(i + 1));
            flower->GetComponent<RectTransform>()->SetStretch();
            auto* bloom = flower->AddComponent<FlowerIcon>();
            bloom->earned = true;
            // Hidden until its tween in Show first updates, so that only the outline is seen
            // before.
            bloom->visible = false;
            flowerIcons_.push_back(bloom);
        }
    }
    GameObject* buttons = MenuWidgets::MakeRect(object, "Buttons");
    // The buttons fill upwards from a margin over the panel's bottom edge.
    const float buttonsHeight = static_cast<float>(buttonCount) * (MenuStyle::kButtonHeight + 14) - 14;
    // Two buttons take 2 * (height + 14) - 14, which is two heights and the one gap between them.
    // The top edge lies that far plus 30 above the panel's bottom, which leaves a margin of 30.
    Place(buttons, {0, 1}, {1, 1}, {-80, buttonsHeight}, {0, -(buttonsHeight + 30)});
    auto* list = buttons->AddComponent<platform::ui::ListLayout>();
    list->childSize = MenuStyle::kButtonHeight;
    list->spacing = 14;
    return panel;
}

// The panels come first, because the buttons are created under the "Buttons" child that BuildPanel
// gives each of them.
void LevelEndPanel::Build() {
    canvas_ = MenuWidgets::MakeCanvas(world(), "EndCanvas", kEndCanvasOrder);
    // The message is left empty here, as Show writes the level's number into it.
    winPanel_ = BuildPanel("WinPanel", {"end.won.title", "Level complete!"}, {}, true, 2, 480);
    lossPanel_ = BuildPanel("LossPanel", {"end.lost.title", "Out of moves"},
                            {"end.lost.message", "The moves ran out before every statue was filled."}, false, 1, 340);
    leftPanel_ = BuildPanel("LeftPanel", {"end.left.title", "You left the level"},
                            {"end.left.message", "Play it again whenever you like."}, false, 2, 430);
    const auto buttons = [](ControllerPanel* panel) { return panel->gameObject()->FindChild("Buttons"); };
    const auto wire = [this](GenericUI::GenericUIButton* button, void (LevelEndPanel::*action)()) {
        // The connection is kept in this component, whose pointer the handler captures.
        wiring_.push_back(button->Btn()->onClick.Connect([this, action] { (this->*action)(); }));
    };
    nextBtn_ = MenuWidgets::MakeButton(buttons(winPanel_), "NextButton", {"end.next", "Next level"}, true);
    auto* again = MenuWidgets::MakeButton(buttons(winPanel_), "PlayAgainButton", {"end.again", "Play again"}, false);
    auto* retry = MenuWidgets::MakeButton(buttons(lossPanel_), "RetryButton", {"end.retry", "Retry"}, true);
    auto* leftRetry =
        MenuWidgets::MakeButton(buttons(leftPanel_), "PlayLevelButton", {"end.again", "Play again"}, true);
    leftNextBtn_ = MenuWidgets::MakeButton(buttons(leftPanel_), "LeftNextButton", {"end.next", "Next level"}, false);
    wire(nextBtn_, &LevelEndPanel::Next);
    wire(leftNextBtn_, &LevelEndPanel::Next);
    wire(again, &LevelEndPanel::Retry);
    wire(retry, &LevelEndPanel::Retry);
    wire(leftRetry, &LevelEndPanel::Retry);
    winPanel_->SetColumns({{{nextBtn_, again}}});
    lossPanel_->SetColumns({{{retry}}});
    leftPanel_->SetColumns({{{leftRetry, leftNextBtn_}}});
}

std::optional<std::string> LevelEndPanel::OpenPanelName() const {
    switch (shown_) {
        case Outcome::Won: return "WinPanel";
        case Outcome::Lost: return "LossPanel";
        case Outcome::Left: return "LeftPanel";
        case Outcome::None: break;
    }
    return std::nullopt;
}

// Moves through the end of a round one frame at a time. The three flags only ever go up while a
// round ends, and they are cleared by HideAll or when the round turns out to have been restarted.
void LevelEndPanel::LateUpdate() {
    if (_RM == nullptr || _Game == nullptr) return;
    // While a panel shows nothing is judged again; HideAll has to set None first.
    if (shown_ != Outcome::None) {
        // Once the girl has gone for good, what she leaves behind goes too.
        if (shown_ != Outcome::Won && !_RM->IsInEndProcess()) {
            for (GameObject* leftover : girlLeftovers) leftover->SetActive(false);
        }
        return;
    }
    if (_RM->IsInEndProcess()) sawEnd_ = true;
    // The board's end animation has run: from then on the panel may show.
    if (_Game->EndProcessing) sawBoardClearing_ = true;
    // Takes an EndProcessing that was true and is now false. A false one alone could also mean
    // that the clearing has not begun.
    if (sawBoardClearing_ && !_Game->EndProcessing) boardCleared_ = true;
    if (_RM->won || _RM->lost) {
        // Taken once and held until Show releases it, so the wait between the decision and the
        // panel counts as activity.
        if (!waiting_.Holds()) waiting_ = world().activity().Hold("level end panel");
        // Copied when the stars are first found and then kept, so later changes to the round's
        // list do not alter the panel.
        if (flowerColours_.empty() && _RM->won) flowerColours_ = _RM->collectedStars;
        // The second condition lets the panel come up when no end sequence is running, even if the
        // board's clearing was never seen.
        if (boardCleared_ || !_RM->IsInEndProcess()) Show(_RM->won ? Outcome::Won : Outcome::Lost);
        return;
    }
    // Left through the menu: the end sequence is over and the round is put aside, not restarted.
    if (sawEnd_ && !_RM->IsInEndProcess()) {
        // Reached only with neither a win nor a loss. A paused game means the player left; in any
        // other mode the flags are dropped, so that the next end is judged afresh.
        if (_Game->gameInputMode == Game::PAUSED) {
            Show(Outcome::Left);
        } else {
            sawEnd_ = sawBoardClearing_ = boardCleared_ = false;
        }
    }
}

// Opens the panel for the outcome. What it switches off here (round displays, options button, the
// round's win panel) is switched on again by HideAll, so a change to one needs its counterpart in
// the other.
void LevelEndPanel::Show(Outcome outcome) {
    shown_ = outcome;
    waiting_ = platform::ActivityToken{};
    for (GameObject* display : roundDisplays) display->SetActive(false);
    if (GameGUI::instance != nullptr && GameGUI::instance->optionsButton() != nullptr) {
        GameGUI::instance->optionsButton()->SetHidden(true);
    }
    const bool hasNext = NextMapLevel().has_value();
    if (outcome == Outcome::Won) {
        // Never more than the icons or the collected colours, so both lists can be indexed below
        // flowers_. Five stars still give three flowers.
        flowers_ = std::min(kMostFlowers, static_cast<int>(flowerColours_.size()));
        const LevelStat* level = _RM->chosenLevel;
        auto* message = winPanel_->gameObject()->FindChild("Message")->GetComponent<platform::ui::UiText>();
        // The ids count from 0 and the player's numbers from 1: world 0, level 4 reads "Level
        // 1-5".
        message->text = level == nullptr
                            ? ""
                            : FillIn(Localised("end.won.level", "Level {0}-{1}"),
                                     {std::to_string(level->worldID + 1), std::to_string(level->levelID + 1)});
        message->font = LocalisationManager::Current().font();
        // The round's own win panel plays the music and the star sounds; this panel is what shows.
        if (_WinPanel != nullptr) {
            _WinPanel->Show_Panel(0, 0, flowers_);
            _WinPanel->gameObject()->SetActive(false);
        }
        for (int i = 0; i < kMostFlowers; ++i) {
            FlowerIcon* icon = flowerIcons_[static_cast<std::size_t>(i)];
            // All three are hidden first, because an earlier win may have left more flowers open
            // than this one earned.
            icon->visible = false;
            if (i >= flowers_) continue;
            // A number outside the table takes the nearest colour: 7 becomes 3 and -1 becomes 0.
            icon->color = kFlowerColours[std::clamp(flowerColours_[static_cast<std::size_t>(i)], 0, 3)];
            // Set before the tween is made, so that the flower grows from almost nothing. The
            // three start after 0.4, 0.85 and 1.3 seconds and take half a second each, so the last
            // is open at 1.8.
            icon->transform().localScale = {0.01f, 0.01f, 1};
            // Each flower blooms in turn with its star's sound.
            platform::Tween::Scale(icon->gameObject(), {1, 1, 1}, 0.5f)
                .SetEase(platform::Ease::OutBack)
                .SetDelay(0.4f + kBloomDelay * static_cast<float>(i))
                .SetIgnoreTimeScale()
                .OnUpdate([icon](float) { icon->visible = true; })
                .OnComplete([this, i] {
                    // Stars are counted from 1 here, so icon 0 asks for star 1. The pointer is
                    // tested again because this runs later, when the flower is fully open.
                    if (_WinPanel != nullptr) _WinPanel->DelayStarSound(i + 1);
                });
        }
        nextBtn_->SetHidden(!hasNext);
        winPanel_->SetShowPanel(true);
    } else if (outcome == Outcome::Lost) {
        lossPanel_->SetShowPanel(true);
    } else {
        // Leaving does not count as finishing: the way on is offered only if there is a next level
        // and this one is marked as achieved.
        leftNextBtn_->SetHidden(!hasNext || _RM->chosenLevel == nullptr || !_RM->chosenLevel->levelAcheived);
        leftPanel_->SetShowPanel(true);
    }
}

// Undoes Show and makes the component ready for another round. It hides all three panels without
// asking which is open.
void LevelEndPanel::HideAll() {
    for (ControllerPanel* panel : {winPanel_, lossPanel_, leftPanel_}) panel->SetShowPanel(false);
    for (GameObject* display : roundDisplays) display->SetActive(true);
    for (GameObject* leftover : girlLeftovers) leftover->SetActive(true);
    if (GameGUI::instance != nullptr && GameGUI::instance->optionsButton() != nullptr) {
        GameGUI::instance->optionsButton()->SetHidden(false);
    }
    if (_WinPanel != nullptr) {
        // Switched on before its position is reset, since Show left the object inactive.
        _WinPanel->gameObject()->SetActive(true);
        _WinPanel->ResetPos();
    }
    shown_ = Outcome::None;
    sawEnd_ = sawBoardClearing_ = boardCleared_ = false;
    // Needed because LateUpdate copies the stars only into an empty list; otherwise the next win
    // would show this round's flowers.
    flowerColours_.clear();
    flowers_ = 0;
}

// Finds the level after the chosen one as world number and level index, or nothing. In a world of
// ten levels, index 8 leads to index 9, and index 9 leads to index 0 of the world numbered one
// higher, provided that world is unlocked and has levels.
std::optional<std::pair<int, int>> LevelEndPanel::NextMapLevel() const {
    const LevelStat* level = _RM != nullptr ? _RM->chosenLevel : nullptr;
    if (level == nullptr) return std::nullopt;
    for (LevelStatManagerBase* keeper : LevelStatManagerBase::Worlds()) {
        if (keeper->world_num != level->worldID) continue;
        // Compares the objects, not the numbers, as a level from elsewhere can carry the same ids
        // as one on the map.
        if (keeper->Level(level->levelID) != level) return std::nullopt;  // a level from outside the map
        if (level->levelID + 1 < keeper->LevelCount()) return std::pair{level->worldID, level->levelID + 1};
    }
    for (LevelStatManagerBase* keeper : LevelStatManagerBase::Worlds()) {
        if (keeper->world_num == level->worldID + 1 && keeper->LevelCount() > 0 && keeper->worldUnlocked) {
            return std::pair{keeper->world_num, 0};
        }
    }
    return std::nullopt;
}

void LevelEndPanel::Next() {
    // Worked out before anything is hidden: with no next level the panel stays open and the press
    // does nothing.
    const auto next = NextMapLevel();
    if (!next) return;
    HideAll();
    LevelWorlds::StartLevel(next->first, next->second);
}

// Plays the chosen level again. HideAll goes first, so that the new round begins with its displays
// back and the end flags down.
void LevelEndPanel::Retry() {
    HideAll();
    if (GameMode::instance != nullptr) GameMode::instance->BeginGame();
}
