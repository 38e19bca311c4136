/*
 * Builds the statistics panel in code and fills in its values whenever the menu opens. Build
 * stacks the rows downwards in the order it makes them, then hands the finished buttons to the
 * panel for moving between them. MenuOpen copies the texts held by the base class into the value
 * labels. The achievements and leaderboard buttons share one timer, restUntil_: a press on either
 * starts it, and Update or the next MenuOpen ends it.
 */
#include "ui/StatsManager.h"

#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/PlayServiceManager.h"
#include "ui/ControllerPanel.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/MenuStyle.h"
#include "ui/MenuWidgets.h"
#include "ui/OpenURL.h"
#include "ui/SocialButton.h"
#include "ui/ToggleControl.h"

using platform::GameObject;
using platform::ui::RectTransform;

namespace {

// The panel's texts by key, with their English words (the language tables have them all).
constexpr TextEntry kTexts[] = {
    {"stats.title", "Statistics"},
    {"stats.progress", "Game progress"},
    {"stats.worlds", "Worlds complete"},
    {"stats.levels", "Levels played"},
    {"stats.flowers", "Flowers collected"},
    {"stats.analytics", "Keep play statistics"},
    {"stats.achievements", "Achievements"},
    {"stats.leaderboard", "Best flowers"},
    {"stats.back", "Back"},
    {"stats.links.home", "Our page"},
    {"stats.links.news", "News"},
    {"stats.links.community", "Community"},
};

Words Say(std::string_view key) { return WordsOf(kTexts, key); }

constexpr float kTop = 100;
constexpr float kRowHeight = 54;
constexpr float kGap = 10;
constexpr float kWidth = 580;
constexpr float kLinkText = 24;

// The studio's pages, one button each, side by side under the statistics.
struct LinkButton {
    const char* name;
    const char* key;
    OpenURL::ButtonType type;
};
// PlaceLinks puts entry i into linkBtns[i], so this table must not grow past that array's three
// places.
constexpr LinkButton kLinks[] = {
    {"HomePageButton", "stats.links.home", OpenURL::ButtonType::Facebook},
    {"NewsPageButton", "stats.links.news", OpenURL::ButtonType::Twitter},
    {"CommunityPageButton", "stats.links.community", OpenURL::ButtonType::Instagram},
};

// The row's whole height, a margin at either end.
void Inset(platform::ui::UiText* text) {
    auto* rect = text->gameObject()->GetComponent<RectTransform>();
    rect->SetStretch();
    // On a stretched rect this is added to the parent's size: a row is 580 - 56 = 524 wide, which
    // leaves 484 for the text, and the 0 keeps the full height.
    rect->sizeDelta = {-40, 0};
}

// Rows are stacked from the panel's top in the order they are made.
struct Stack {
    GameObject* panel;
    // Top edge of the next row to be placed.
    float y = kTop;

    GameObject* Place(GameObject* object, float height) {
        auto* rect = object->GetComponent<RectTransform>();
        // Anchor and pivot both sit at the top centre, so y is the row's upper edge; with a
        // centred pivot the row would stick up by half its height. The first row of 54 lies at
        // 100, the next at 100 + 54 + 10 = 164.
        rect->SetFixed({0.5f, 0}, {kWidth - 56, height}, {0, y});
        rect->pivot = {0.5f, 0};
        y += height + kGap;
        return object;
    }

    // A faint band with a label on the left and the value on the right.
    platform::ui::UiText* ValueRow(const std::string& name, const Words& label) {
        GameObject* row = Place(MenuWidgets::MakeRect(panel, name), kRowHeight);
        auto* band = row->AddComponent<platform::ui::UiImage>();
        band->color = MenuStyle::kRow;
        band->cornerRadius = 18;
        // The band is only a background, so it takes no pointer hits.
        band->raycastTarget = false;
        auto* left = MenuWidgets::MakeText(row, "Label", label, MenuStyle::kLabelText, MenuStyle::kLabel);
        Inset(left);
        left->align = platform::TextAlign::MiddleLeft;
        // Left without words here: MenuOpen writes the value.
        auto* value = MenuWidgets::MakeText(row, "Value", Words{}, MenuStyle::kLabelText, MenuStyle::kTitle);
        Inset(value);
        value->align = platform::TextAlign::MiddleRight;
        return value;
    }
};

}  // namespace

StatsManager* StatsManager::Build(GameObject* canvas) {
    // Five rows of 54 (four values and the switch) and four of button height (achievements,
    // leaderboard, links, back), each with its gap. The first part comes to 100 + 5 * 64 = 420.
    // The last gap is counted too, so 10 + 26 = 36 stay free below the back button. A row added
    // below needs its own term here.
    constexpr float kHeight = kTop + 5 * (kRowHeight + kGap) + 4 * (MenuStyle::kButtonHeight + kGap) + 26;
    ControllerPanel* panel = MenuWidgets::MakePanel(canvas, "StatsMenu", Say("stats.title"), {kWidth, kHeight});
    auto* stats = panel->gameObject()->AddComponent<StatsManager>();
    stats->panel = panel;
    Stack rows{panel->gameObject()};
    stats->progressValue = rows.ValueRow("ProgressRow", Say("stats.progress"));
    stats->worldsValue = rows.ValueRow("WorldsRow", Say("stats.worlds"));
    stats->levelsValue = rows.ValueRow("LevelsRow", Say("stats.levels"));
    stats->flowersValue = rows.ValueRow("FlowersRow", Say("stats.flowers"));
    stats->analyticsSwitch = MenuWidgets::MakeToggleRow(panel->gameObject(), "AnalyticsToggle", Say("stats.analytics"));
    // The switch sits inside its row, so it is the parent that takes the place in the stack.
    rows.Place(stats->analyticsSwitch->gameObject()->parent(), kRowHeight);
    stats->analyticsToggle = stats->analyticsSwitch->gameObject()->AddComponent<ToggleControl>();
    stats->analyticsToggle->Bind(stats->analyticsSwitch, true);
    // Shares `rows` by reference, so the buttons carry on below the switch, and the order of these
    // calls is the order on the panel.
    const auto button = [&](const char* name, const Words& label, bool primary) {
        auto* made = MenuWidgets::MakeButton(panel->gameObject(), name, label, primary);
        rows.Place(made->gameObject(), MenuStyle::kButtonHeight);
        return made;
    };
    stats->AchievementBtn = button("AchievementsButton", Say("stats.achievements"), false);
    stats->LeaderboardBtn = button("LeaderboardButton", Say("stats.leaderboard"), false);
    // The links' opener stays on the menu's canvas: a web page asked for just before the panel
    // closes still opens.
    auto* openURL = MenuWidgets::MakeRect(canvas, "SocialLinks")->AddComponent<OpenURL>();
    stats->PlaceLinks(rows.Place(MenuWidgets::MakeRect(panel->gameObject(), "LinksRow"), MenuStyle::kButtonHeight),
                      openURL);
    stats->backBtn = button("StatsBackButton", Say("stats.back"), true);
    // PlaceLinks must have run by now, as linkBtns holds null pointers before it. The column takes
    // only the first link; the row of three is given separately for sideways moves.
    panel->SetColumns({{{stats->analyticsSwitch, stats->AchievementBtn, stats->LeaderboardBtn, stats->linkBtns.front(),
                         stats->backBtn}}});
    panel->AddSideways({stats->linkBtns.begin(), stats->linkBtns.end()});
    // Comes after the buttons are made, because it connects to the clicks of two of them.
    stats->MStart();
    return stats;
}

void StatsManager::PlaceLinks(GameObject* row, OpenURL* openURL) {
    // (580 - 56 - 20) / 3 = 168, so the offsets are 0, 178 and 356, and three widths with two gaps
    // fill the row's 524 exactly.
    constexpr float kLinkWidth = (kWidth - 56 - 2 * kGap) / std::size(kLinks);
    for (std::size_t i = 0; i < std::size(kLinks); ++i) {
        const LinkButton& link = kLinks[i];
        auto* button = MenuWidgets::MakeButton(row, link.name, Say(link.key), false);
        button->gameObject()->GetComponent<RectTransform>()->SetFixed({0, 0.5f}, {kLinkWidth, MenuStyle::kButtonHeight},
                                                                      {i * (kLinkWidth + kGap), 0});
        button->gameObject()->GetComponentInChildren<platform::ui::UiText>()->fontSize = kLinkText;
        auto* social = button->gameObject()->AddComponent<SocialButton>();
        social->openURL = openURL;
        social->type = link.type;
        // Type and address come from the same entry, since ShowPage chooses the call by one and
        // passes it the other.
        social->webUrl = openURL->WebAddress(link.type);
        social->Listen(button);
        linkBtns[i] = button;
    }
}

void StatsManager::MStart() {
    StatsBase::MStart();
    presses_.push_back(LeaderboardBtn->Btn()->onClick.Connect([this] { ShowLeaderBoard(); }));
    presses_.push_back(AchievementBtn->Btn()->onClick.Connect([this] { ShowAchievements(); }));
}

void StatsManager::MenuOpen() {
    // The texts below are not set in this class, so they are read only after the base has had its
    // turn.
    StatsBase::MenuOpen();
    progressValue->text = totalGameProgressTxt;
    worldsValue->text = worldsCompleteTxt;
    levelsValue->text = levelsPlayedTxt;
    flowersValue->text = flowersCollectedTxt;
    // Ends a rest left over from the last visit, so both buttons are ready even if the panel was
    // closed and reopened within the 2 s.
    MakeInteractable();
}

void StatsManager::ShowLeaderBoard() {
    // Turns the press away whichever of the two buttons began the rest.
    if (Resting()) return;
    // Begun before the screen is asked for, so a press that arrives during that call already finds
    // the buttons resting.
    Rest();
    PlayServiceManager::ShowLeaderboard();
}

void StatsManager::ShowAchievements() {
    if (Resting()) return;
    Rest();
    PlayServiceManager::ShowAchievements();
}

void StatsManager::Rest() {
    LeaderboardBtn->SetFadedShow(false);
    AchievementBtn->SetFadedShow(false);
    // A press at 10.5 s rests until 12.5 s. Resting() compares this with 0 and not with the clock,
    // so the rest holds until MakeInteractable clears it.
    restUntil_ = world().clock().unscaledTime + kRestSeconds;
}

void StatsManager::MakeInteractable() {
    restUntil_ = 0;
    LeaderboardBtn->SetFadedShow(true);
    AchievementBtn->SetFadedShow(true);
}

void StatsManager::Update() {
    // Runs once for each rest, as MakeInteractable sets restUntil_ back to 0.
    if (Resting() && world().clock().unscaledTime >= restUntil_) MakeInteractable();
}
