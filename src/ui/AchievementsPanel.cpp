/*
 * Builds the achievements screen and shows which achievements are earned. Build makes one row for
 * each name in GameAchievements::ServiceOrder and keeps pointers to the parts that depend on
 * progress. Refresh fills those parts from GameServicesRecord; it runs once at the end of Build
 * and has to be called again for later changes to show.
 */
#include "ui/AchievementsPanel.h"

#include <optional>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/GameAchievements.h"
#include "progress/GameServicesRecord.h"
#include "ui/ControllerPanel.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/LocalisationManager.h"
#include "ui/MenuStyle.h"
#include "ui/MenuWidgets.h"

using platform::GameObject;
using platform::ui::RectTransform;

namespace {

// The screen's texts by key, with their English words (the language tables have them all).
constexpr TextEntry kTexts[] = {
    {"achievements.title", "Achievements"},
    {"achievements.back", "Back"},
    {"achievements.earned", "Earned "},
    {"achievements.locked", "Not yet"},
    {"achievements.World1.name", "First dream"},
    {"achievements.World1.text", "Win every level of world 1"},
    {"achievements.World2.name", "Second dream"},
    {"achievements.World2.text", "Win every level of world 2"},
    {"achievements.World3.name", "Third dream"},
    {"achievements.World3.text", "Win every level of world 3"},
    {"achievements.World4.name", "Fourth dream"},
    {"achievements.World4.text", "Win every level of world 4"},
    {"achievements.World5.name", "Fifth dream"},
    {"achievements.World5.text", "Win every level of world 5"},
    {"achievements.World6.name", "Sixth dream"},
    {"achievements.World6.text", "Win every level of world 6"},
    {"achievements.World7.name", "Seventh dream"},
    {"achievements.World7.text", "Win every level of world 7"},
    {"achievements.World8.name", "Last dream"},
    {"achievements.World8.text", "Win every level of world 8"},
    {"achievements.MakeEmDance.name", "Make them dance"},
    {"achievements.MakeEmDance.text", "Tap a goal statue"},
    {"achievements.OneWithNature.name", "One with nature"},
    {"achievements.OneWithNature.text", "Tap the scenery of the map"},
    {"achievements.TamoBlush.name", "Shy sleeper"},
    {"achievements.TamoBlush.text", "Tap Tamo on the map"},
    {"achievements.AllFlowersWorld1.name", "Full bloom 1"},
    {"achievements.AllFlowersWorld1.text", "All 24 flowers of world 1"},
    {"achievements.AllFlowersWorld2.name", "Full bloom 2"},
    {"achievements.AllFlowersWorld2.text", "All 24 flowers of world 2"},
    {"achievements.AllFlowersWorld3.name", "Full bloom 3"},
    {"achievements.AllFlowersWorld3.text", "All 24 flowers of world 3"},
    {"achievements.AllFlowersWorld4.name", "Full bloom 4"},
    {"achievements.AllFlowersWorld4.text", "All 24 flowers of world 4"},
    {"achievements.AllFlowersWorld5.name", "Full bloom 5"},
    {"achievements.AllFlowersWorld5.text", "All 24 flowers of world 5"},
    {"achievements.AllFlowersWorld6.name", "Full bloom 6"},
    {"achievements.AllFlowersWorld6.text", "All 24 flowers of world 6"},
    {"achievements.AllFlowersWorld7.name", "Full bloom 7"},
    {"achievements.AllFlowersWorld7.text", "All 24 flowers of world 7"},
    {"achievements.AllFlowersWorld8.name", "Full bloom 8"},
    {"achievements.AllFlowersWorld8.text", "All 24 flowers of world 8"},
    {"achievements.AnAwakening.name", "An awakening"},
    {"achievements.AnAwakening.text", "Wake Tamo at the end of her dream"},
};

Words Say(std::string_view key) { return WordsOf(kTexts, key); }
// For text put together in code, such as the earned line; labels with fixed wording take the Words
// from Say instead.
std::string Lookup(std::string_view key) { return Localised(Say(key)); }

// "World1" and "name" give "achievements.World1.name". An achievement added to the order therefore
// needs both a name and a text entry in kTexts.
Words EntryText(std::string_view serviceName, std::string_view part) {
    return Say("achievements." + std::string(serviceName) + "." + std::string(part));
}

// Two columns of ten hold the twenty achievements worded above.
constexpr int kRowsPerColumn = 10;
constexpr float kEntryHeight = 60;
constexpr float kEntryGap = 6;
constexpr float kTop = 100;
constexpr float kColumnWidth = 540;
constexpr platform::Color kEarnedBadge{1.0f, 0.74f, 0.84f, 1};
constexpr platform::Color kLockedBadge{0.38f, 0.31f, 0.52f, 1};
constexpr platform::Color kLockedText{0.66f, 0.60f, 0.76f, 1};

// The pivot is set to the anchor, so `offset` runs from a point of the parent to the same point of
// the label. With {1, 0} and {-14, 16}, the label's right edge is 14 inside the parent's and its
// top 16 below.
platform::ui::UiText* Label(GameObject* parent, const std::string& name, const Words& text, float size,
                            platform::Color color, platform::Vec2 anchor, platform::Vec2 box, platform::Vec2 offset,
                            platform::TextAlign align) {
    auto* label = MenuWidgets::MakeText(parent, name, text, size, color);
    auto* rect = label->gameObject()->GetComponent<RectTransform>();
    rect->SetFixed(anchor, box, offset);
    rect->pivot = anchor;
    label->align = align;
    label->wrap = false;
    return label;
}

// Rows fill the first column from top to bottom, then the second. Index 12 gives column 1, row 2.
AchievementsPanel::Entry MakeEntry(GameObject* parent, std::string_view serviceName, int index) {
    const int column = index / kRowsPerColumn;
    const int row = index % kRowsPerColumn;
    GameObject* object = MenuWidgets::MakeRect(parent, "Achievement_" + std::string(serviceName));
    auto* rect = object->GetComponent<RectTransform>();
    // The half-column shift centres exactly two columns: their middles are at -282 and +282, and
    // their outer edges at -552 and +552, inside the panel's 1160 width. A third would be centred
    // at +846, outside it. Row 2 starts at 100 + 2 * 66 = 232 from the top.
    rect->SetFixed({0.5f, 0}, {kColumnWidth, kEntryHeight},
                   {(static_cast<float>(column) - 0.5f) * (kColumnWidth + 24),
                    kTop + static_cast<float>(row) * (kEntryHeight + kEntryGap)});
    rect->pivot = {0.5f, 0};
    auto* band = object->AddComponent<platform::ui::UiImage>();
    band->color = MenuStyle::kRow;
    band->cornerRadius = 18;
    band->raycastTarget = false;

    AchievementsPanel::Entry entry{serviceName};
    GameObject* badge = MenuWidgets::MakeRect(object, "Badge");
    badge->GetComponent<RectTransform>()->SetFixed({0, 0.5f}, {36, 36}, {30, 0});
    entry.badge = badge->AddComponent<platform::ui::UiImage>();
    entry.badge->shape = platform::ui::UiImage::Shape::Circle;
    entry.badge->raycastTarget = false;
    entry.name = Label(object, "Name", EntryText(serviceName, "name"), 24, MenuStyle::kLabel, {0, 0}, {260, 30},
                       {76, 4}, platform::TextAlign::MiddleLeft);
    // No pointer is kept, because the description looks the same whether or not the achievement is
    // earned.
    Label(object, "Text", EntryText(serviceName, "text"), 18, MenuStyle::kSoftText, {0, 0}, {300, 24}, {76, 32},
          platform::TextAlign::MiddleLeft);
    // Made without words; Refresh writes them.
    entry.earned = Label(object, "Earned", Words{}, 18, MenuStyle::kSoftText, {1, 0}, {200, 30}, {-14, 16},
                         platform::TextAlign::MiddleRight);
    return entry;
}

}  // namespace

// The day is joined directly to the "achievements.earned" words, so the space between them has to
// be part of that text in each language. Without a recorded day, the locked words are returned.
std::string AchievementsPanel::EarnedText(std::string_view serviceName) {
    const std::optional<std::string> day = GameServicesRecord::EarnedOn(serviceName);
    if (!day) return Lookup("achievements.locked");
    return Lookup("achievements.earned") + *day;
}

AchievementsPanel* AchievementsPanel::Build(GameObject* canvas) {
    // The rows take 100 + 10 * 66 = 760, and the rest is for the button. The last row ends at 754
    // and the button starts at 770, as it stands 20 above the bottom edge, which leaves a gap of
    // 16.
    const float height = kTop + kRowsPerColumn * (kEntryHeight + kEntryGap) + MenuStyle::kButtonHeight + 30;
    ControllerPanel* panel =
        MenuWidgets::MakePanel(canvas, "AchievementsMenu", Say("achievements.title"), {1160, height});
    GameObject* object = panel->gameObject();
    auto* screen = object->AddComponent<AchievementsPanel>();
    screen->panel = panel;
    int index = 0;
    // The position in ServiceOrder alone decides a row's place on the screen.
    for (GameAchievements::AchievementNames name : GameAchievements::ServiceOrder()) {
        screen->entries.push_back(MakeEntry(object, GameAchievements::Name(name), index++));
    }
    screen->backBtn = MenuWidgets::MakeButton(object, "AchievementsBackButton", Say("achievements.back"), true);
    auto* back = screen->backBtn->gameObject()->GetComponent<RectTransform>();
    // Anchor and pivot are both on the bottom edge, so the negative offset lifts the button into
    // the panel.
    back->SetFixed({0.5f, 1}, {300, MenuStyle::kButtonHeight}, {0, -20});
    back->pivot = {0.5f, 1};
    // The rows only display, so Back is the one control the keys can reach.
    panel->SetColumns({{{screen->backBtn}}});
    // Until this runs, the badges and names have no earned or locked colours.
    screen->Refresh();
    return screen;
}

// Changes only what depends on progress or language, and reuses the rows, so it can be repeated
// without rebuilding the screen.
void AchievementsPanel::Refresh() {
    for (Entry& entry : entries) {
        const bool earned = GameServicesRecord::HasAchievement(entry.serviceName);
        entry.badge->color = earned ? kEarnedBadge : kLockedBadge;
        entry.name->color = earned ? MenuStyle::kTitle : kLockedText;
        entry.earned->text = EarnedText(entry.serviceName);
        entry.earned->font = world().Get<LocalisationManager>().font();  // the words are the language's
    }
}
