/*
 * Builds the screen once with a set number of empty rows, then fills them from the record of best
 * scores. RowTexts turns the record into finished strings, and Refresh puts these on the rows,
 * switches off the rows left over and shows a hint when there are no scores. Build ends with a
 * Refresh, so the screen is filled from the start; later changes of the record or the language
 * need another one.
 */
#include "ui/LeaderboardPanel.h"

#include <string_view>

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
    {"leaderboard.title", "Best flowers"},
    {"leaderboard.flowers", " flowers"},
    {"leaderboard.none", "Collect flowers in the levels to set your first best."},
    {"leaderboard.back", "Back"},
};

Words Say(std::string_view key) { return WordsOf(kTexts, key); }
std::string Lookup(std::string_view key) { return Localised(Say(key)); }

constexpr float kTop = 100;
constexpr float kRowHeight = 50;
constexpr float kRowGap = 6;

}  // namespace

std::vector<std::string> LeaderboardPanel::RowTexts() {
    const std::string board(GameAchievements::Name(GameAchievements::LeaderboardNames::FlowerLeaderboard));
    const std::vector<GameServicesRecord::ScoreDay> bests = GameServicesRecord::BestScores(board);
    std::vector<std::string> texts;
    // Walks the record from its end and stops at kShownTotals: with ten entries, indexes 9 down to
    // 2 become rows 1 to 8.
    for (auto it = bests.rbegin(); it != bests.rend() && static_cast<int>(texts.size()) < kShownTotals; ++it) {
        // The size is read before the push, so the first text gets number 1.
        texts.push_back(std::to_string(texts.size() + 1) + ".   " + std::to_string(it->score) +
                        Lookup("leaderboard.flowers") + "      " + it->day);
    }
    return texts;
}

LeaderboardPanel* LeaderboardPanel::Build(GameObject* canvas) {
    // With eight rows this is 100 + 8 * 56 = 548, plus the button's height and 30. The last row
    // ends at 542 and the button, 20 above the bottom edge, begins at 558.
    const float height = kTop + kShownTotals * (kRowHeight + kRowGap) + MenuStyle::kButtonHeight + 30;
    ControllerPanel* panel = MenuWidgets::MakePanel(canvas, "LeaderboardMenu", Say("leaderboard.title"), {580, height});
    GameObject* object = panel->gameObject();
    auto* screen = object->AddComponent<LeaderboardPanel>();
    screen->panel = panel;
    for (int i = 0; i < kShownTotals; ++i) {
        GameObject* row = MenuWidgets::MakeRect(object, "Best_" + std::to_string(i));
        auto* rect = row->GetComponent<RectTransform>();
        rect->SetFixed({0.5f, 0}, {500, kRowHeight}, {0, kTop + static_cast<float>(i) * (kRowHeight + kRowGap)});
        rect->pivot = {0.5f, 0};
        auto* band = row->AddComponent<platform::ui::UiImage>();
        band->color = MenuStyle::kRow;
        band->cornerRadius = 18;
        band->raycastTarget = false;
        // Made without words, since Refresh writes the finished string.
        auto* text = MenuWidgets::MakeText(row, "Text", Words{}, MenuStyle::kLabelText, MenuStyle::kLabel);
        text->gameObject()->GetComponent<RectTransform>()->SetStretch(10);
        screen->rows.push_back(text);
    }
    screen->emptyText =
        MenuWidgets::MakeText(object, "Empty", Say("leaderboard.none"), MenuStyle::kLabelText, MenuStyle::kSoftText);
    screen->emptyText->gameObject()->GetComponent<RectTransform>()->SetStretch(60);
    screen->backBtn = MenuWidgets::MakeButton(object, "LeaderboardBackButton", Say("leaderboard.back"), true);
    auto* back = screen->backBtn->gameObject()->GetComponent<RectTransform>();
    back->SetFixed({0.5f, 1}, {300, MenuStyle::kButtonHeight}, {0, -20});
    back->pivot = {0.5f, 1};
    panel->SetColumns({{{screen->backBtn}}});
    // Comes after the rows and emptyText are set, as Refresh uses both.
    screen->Refresh();
    return screen;
}

void LeaderboardPanel::Refresh() {
    const std::vector<std::string> texts = RowTexts();
    // There are as many rows as RowTexts can return texts, so no text is left without a row.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < texts.size();
        rows[i]->text = used ? texts[i] : "";
        rows[i]->font = world().Get<LocalisationManager>().font();  // the words are the language's
        // The text sits on a child of the row, so switching the parent takes the coloured band
        // away with it.
        rows[i]->gameObject()->parent()->SetActive(used);
    }
    emptyText->gameObject()->SetActive(texts.empty());
}
