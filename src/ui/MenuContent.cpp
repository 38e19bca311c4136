/*
 * Builds the whole menu in one pass: a dimmer, then panels with columns of buttons, toggles,
 * sliders and chips, and the order in which the highlight moves through them. Build first picks
 * the row sizes from the text scale, since the panel builders read them, and each builder leaves
 * pointers to its controls in the public fields. Rows stack in the order they are made, so that
 * order, the row count given to PanelHeight and the lists given to SetColumns have to agree. The
 * Show functions later light one chip of a row by its position in the vector filled here.
 */
#include "ui/MenuContent.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCanvas.h"
#include "platform/ui/TextScale.h"
#include "ui/AchievementsPanel.h"
#include "ui/ColourSight.h"
#include "ui/ControllerPanel.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/LeaderboardPanel.h"
#include "ui/MenuSettings.h"
#include "ui/MenuStyle.h"
#include "ui/MenuWidgets.h"
#include "ui/StatsManager.h"
#include "ui/ToggleControl.h"

using platform::GameObject;
using platform::ui::RectTransform;

namespace {

constexpr float kColumnTop = 100;  // under the panel's title
constexpr float kColumnBottom = 36;
constexpr float kRowGap = 12;

// A panel's height for that many rows of that height.
float PanelHeight(int rows, float rowHeight) {
    // There is one gap fewer than there are rows: six rows of height h need 100 + 6h + 5 * 12 +
    // 36, which is 196 + 6h. The count must be at least 1, as zero rows would take a gap away.
    return kColumnTop + static_cast<float>(rows) * rowHeight + static_cast<float>(rows - 1) * kRowGap + kColumnBottom;
}

// The column of rows under a panel's title.
GameObject* MakeColumn(GameObject* panel, const std::string& name, platform::Vec2 anchorMin, platform::Vec2 anchorMax,
                       float rowHeight) {
    GameObject* column = MenuWidgets::MakeRect(panel, name);
    auto* rect = column->GetComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // From under the title to a margin above the panel's bottom edge.
    rect->pivot = {0.5f, 0};
    // Takes off the same 100 and 36 that PanelHeight adds, so a column stretched over the panel's
    // height is left with just its rows and the gaps between them.
    rect->sizeDelta = {-56, -(kColumnTop + kColumnBottom)};
    rect->anchoredPosition = {0, kColumnTop};
    auto* list = column->AddComponent<platform::ui::ListLayout>();
    list->childSize = rowHeight;
    list->spacing = kRowGap;
    return column;
}

// The colours-and-comfort panel's texts, by key, in English.
constexpr TextEntry kComfortTexts[] = {
    {"comfort.button", "Colours & comfort"},
    {"comfort.title", "Colours & comfort"},
    {"comfort.marks", "Colour marks"},
    {"comfort.palette", "Colours"},
    {"comfort.record", "Record last games"},
    {"comfort.back", "Back"},
    {"comfort.effects", "Effects volume"},
    {"comfort.music", "Music volume"},
    {"comfort.ambience", "Ambience volume"},
    {"comfort.hintDelay", "Hints after"},
    {"comfort.hintShort", "Soon"},
    {"comfort.hintNormal", "Normal"},
    {"comfort.hintLong", "Later"},
    {"comfort.largeText", "Large text"},
    {"comfort.fastAnimations", "Fast animations"},
    {"comfort.reduceMotion", "Reduce motion"},
};

// The hint delays as their chips show them, soonest first.
struct HintChoice {
    HintPace::Delay delay;
    std::string_view key;
};
// The place in this array is the chip's number. Making the chips, reading a chip's delay and
// lighting the right one all index it, so a new delay needs only an entry here and its text in the
// table above, plus a panel wide enough for the chip.
constexpr HintChoice kHintChoices[] = {{HintPace::Delay::Short, "comfort.hintShort"},
                                       {HintPace::Delay::Normal, "comfort.hintNormal"},
                                       {HintPace::Delay::Long, "comfort.hintLong"}};

// A key missing from the table gives the key itself as the English words, so a mistyped one shows
// up on screen as "comfort.something".
Words ComfortText(std::string_view key) { return WordsOf(kComfortTexts, key); }

std::string LanguageLabel(std::string_view code) {
    std::string label(code);
    // Moves each letter by the distance from 'a' to 'A', so "de" becomes "DE". This holds only for
    // lower-case ASCII letters; a digit or a hyphen would turn into some other character.
    for (char& c : label) c = static_cast<char>(c - 'a' + 'A');
    return label;
}

}  // namespace

// The control sits on the toggle's own object, so rows and chips are handled alike. The toggle
// itself goes into the highlight's lists, while the returned control is what the fields keep.
ToggleControl* MenuContent::Switch(GenericUI::GenericUIToggle* toggle) {
    auto* control = toggle->gameObject()->AddComponent<ToggleControl>();
    control->Bind(toggle, false);
    return control;
}

void MenuContent::Build(MenuType type) {
    layout = type;
    const auto* scale = world().Find<platform::ui::TextScale>();
    // Without a TextScale in the world the normal sizes are used. There are just two sets of
    // sizes, so every factor above 1 gets the same large one, however big it is.
    const bool largeText = scale != nullptr && scale->factor > 1;
    metrics_ = largeText ? Metrics{MenuStyle::kLargeRowHeight, MenuStyle::kLargeButtonHeight, MenuStyle::kLargeWidening}
                         : Metrics{MenuStyle::kRowHeight, MenuStyle::kButtonHeight, 1};
    dimmer = MenuWidgets::MakeDimmer(gameObject(), "MenuDimmer");
    BuildInGame();
    BuildOptions();
    BuildQuitConfirmation();
    BuildComfort();
    BuildStatistics();
    // This has to come after all the builders, because it reads the panels inside the statistics,
    // achievements and leaderboard objects. A panel added to the menu must be listed here too, or
    // it will not have the dimmer among its activations.
    for (ControllerPanel* panel : {inGamePanel, optionsPanel, quitConfirmPanel, comfortPanel, stats->panel,
                                   achievements->panel, leaderboard->panel}) {
        panel->activations.push_back(dimmer);
    }
}

void MenuContent::BuildStatistics() {
    stats = StatsManager::Build(gameObject());
    achievements = AchievementsPanel::Build(gameObject());
    leaderboard = LeaderboardPanel::Build(gameObject());
}

void MenuContent::BuildInGame() {
    // The 6 is the number of buttons made below, so adding or removing one means changing it as
    // well, along with the list for SetColumns.
    inGamePanel = MenuWidgets::MakePanel(gameObject(), "InGameMenu", {"menu.paused", "Paused"},
                                         {440 * metrics_.widening, PanelHeight(6, metrics_.buttonHeight)});
    GameObject* column = MakeColumn(inGamePanel->gameObject(), "Buttons", {0, 0}, {1, 1}, metrics_.buttonHeight);
    resumeBtn = MenuWidgets::MakeButton(column, "ResumeButton", {"menu.resume", "Resume"}, true);
    restartBtn = MenuWidgets::MakeButton(column, "RestartButton", {"menu.restart", "Restart"}, false);
    optionsBtn = MenuWidgets::MakeButton(column, "OptionsButton", {"menu.options", "Options"}, false);
    comfortBtn = MenuWidgets::MakeButton(column, "ComfortButton", ComfortText("comfort.button"), false);
    worldBtn = MenuWidgets::MakeButton(column, "QuitButton", {"menu.quitToMap", "Quit to map"}, false);
    quitGameBtn = MenuWidgets::MakeButton(column, "QuitGameButton", {"menu.quitGame", "Quit game"}, false);
    inGamePanel->SetColumns({{{resumeBtn, restartBtn, optionsBtn, comfortBtn, worldBtn, quitGameBtn}}});
}

void MenuContent::BuildQuitConfirmation() {
    // Three rows: the message takes a full row of button height in the same list as the two
    // buttons, though it is left out of SetColumns because it cannot be chosen.
    quitConfirmPanel = MenuWidgets::MakePanel(gameObject(), "QuitConfirm", {"menu.quit.title", "Quit the game?"},
                                              {440 * metrics_.widening, PanelHeight(3, metrics_.buttonHeight)});
    GameObject* column = MakeColumn(quitConfirmPanel->gameObject(), "Buttons", {0, 0}, {1, 1}, metrics_.buttonHeight);
    MenuWidgets::MakeText(column, "Message", {"menu.quit.message", "Your progress is saved."}, MenuStyle::kLabelText,
                          MenuStyle::kSoftText);
    // Staying comes first: the highlight starts on it.
    quitCancelBtn = MenuWidgets::MakeButton(column, "QuitCancelButton", {"menu.quit.stay", "Keep playing"}, true);
    quitConfirmBtn = MenuWidgets::MakeButton(column, "QuitConfirmButton", {"menu.quit.leave", "Quit"}, false);
    quitConfirmPanel->SetColumns({{{quitCancelBtn, quitConfirmBtn}}});
}

void MenuContent::BuildOptions() {
    // Two columns side by side need a landscape window; on an upright one the Controller layout
    // keeps one column, which still reads at a phone's size.
    const auto* canvas = gameObject()->GetComponentInParent<platform::ui::ScreenCanvas>();
    // With no canvas above it the menu counts as landscape. A square window does not, since the
    // width must be greater than the height.
    const bool landscape = canvas == nullptr || canvas->Root().size.x > canvas->Root().size.y;
    const bool twoColumns = layout == MenuType::Controller && landscape;
    const float row = metrics_.rowHeight;
    // The height follows the longer column: five rows on the left (four switches and the
    // statistics button) against four on the right. In one column they add up to nine. Only the
    // single column's width grows with the text scale; the wide panel stays at 1160.
    const platform::Vec2 size = twoColumns ? platform::Vec2{1160, PanelHeight(5, row)}
                                           : platform::Vec2{580 * metrics_.widening, PanelHeight(9, row)};
    optionsPanel = MenuWidgets::MakePanel(gameObject(), "OptionsMenu", {"options.title", "Options"}, size);
    GameObject* panel = optionsPanel->gameObject();
    GameObject* left = twoColumns ? MakeColumn(panel, "Switches", {0, 0}, {0.5f, 1}, row)
                                  : MakeColumn(panel, "Rows", {0, 0}, {1, 1}, row);
    // In one column both names point to the same list, so the calls below serve both layouts and
    // the "right" rows simply follow whatever was already put in.
    GameObject* right = twoColumns ? MakeColumn(panel, "More", {0.5f, 0}, {1, 1}, row) : left;
    if (twoColumns) {
        // Half a panel each, side by side with a gap between.
        left->GetComponent<RectTransform>()->anchoredPosition = {14, kColumnTop};
        // Each column is 56 narrower than its half of the panel, 28 on either side. Shifting both
        // by 14 towards the middle leaves 42 at the outer edges and 14 + 14 = 28 between them.
        right->GetComponent<RectTransform>()->anchoredPosition = {-14, kColumnTop};
    }
    auto* sfx = MenuWidgets::MakeToggleRow(left, "SoundToggle", {"options.sound", "Sound effects"});
    auto* music = MenuWidgets::MakeToggleRow(left, "MusicToggle", {"options.music", "Music"});
    auto* vibration = MenuWidgets::MakeToggleRow(left, "VibrationToggle", {"options.vibration", "Vibration"});
    auto* hints = MenuWidgets::MakeToggleRow(left, "HintsToggle", {"options.hints", "Hints"});
    sliderHypnotic = MenuWidgets::MakeSliderRow(right, "BinauralSlider", {"options.dreamTones", "Dream tones"});
    auto* upright = MenuWidgets::MakeToggleRow(right, "UprightToggle", {"options.upright", "Upright layout"});

    GameObject* languages = MenuWidgets::MakeChipRow(right, "Language", {"options.language", "Language"}, 6, {48, 46});
    std::vector<GenericUI::GenericInteractiveUI*> languageControls;
    for (std::size_t i = 0; i < MenuSettings::kLanguages.size(); ++i) {
        const std::string code(MenuSettings::kLanguages[i]);
        auto* chip = MenuWidgets::MakeChip(languages, "Language_" + code, {"", LanguageLabel(code)});
        // Added in the order of kLanguages, so a chip's position is the language number that
        // ShowLanguage compares with.
        langToggles.push_back(Switch(chip));
        languageControls.push_back(chip);
    }
    // Made after the language row on purpose of order: in two columns it closes the left one under
    // the hints, and in one column it lands between the languages and the back button, as the
    // single list below has it.
    statsBtn = MenuWidgets::MakeButton(left, "StatisticsButton", {"options.statistics", "Statistics"}, false);
    optionsBackBtn = MenuWidgets::MakeButton(right, "OptionsBackButton", {"options.back", "Back"}, true);

    toggleSFX = Switch(sfx);
    toggleMusic = Switch(music);
    vibrateToggle = Switch(vibration);
    hintToggle = Switch(hints);
    orientationToggle = Switch(upright);

    // The language chips are one row: across them, left and right; the other controls by rows.
    if (twoColumns) {
        // The first chip stands for the whole language row when moving up and down, so there must
        // be at least one language. AddSideways then takes all the chips, the first included.
        optionsPanel->SetColumns({{{sfx, music, vibration, hints, statsBtn}},
                                  {{sliderHypnotic, upright, languageControls[0], optionsBackBtn}}});
    } else {
        optionsPanel->SetColumns(
            {{{sfx, music, vibration, hints, sliderHypnotic, upright, languageControls[0], statsBtn, optionsBackBtn}}});
    }
    optionsPanel->AddSideways(languageControls);
}

// Every chip is set on each call, so the one lit before goes off without being remembered. A
// number that matches no chip, such as -1, leaves them all off.
void MenuContent::ShowLanguage(int language) {
    for (std::size_t i = 0; i < langToggles.size(); ++i)
        langToggles[i]->SetToggleValNoSound(static_cast<int>(i) == language);
}

void MenuContent::BuildComfort() {
    // The colours and hints on the left, the volumes on the right; one column on an upright window.
    const auto* canvas = gameObject()->GetComponentInParent<platform::ui::ScreenCanvas>();
    // Unlike the options, this does not look at the layout: a landscape window gets two columns in
    // the Normal layout as well.
    const bool twoColumns = canvas == nullptr || canvas->Root().size.x > canvas->Root().size.y;
    const float row = metrics_.rowHeight;
    // Seven rows on the left (five switches and two rows of chips) against five on the right (four
    // sliders and the back button), so the wide panel is seven rows high and the single column 7 +
    // 5 = 12. For a row height h that is 208 + 7h or 268 + 12h.
    const platform::Vec2 size = twoColumns ? platform::Vec2{1160, PanelHeight(7, row)}
                                           : platform::Vec2{600 * metrics_.widening, PanelHeight(12, row)};
    comfortPanel = MenuWidgets::MakePanel(gameObject(), "ComfortMenu", ComfortText("comfort.title"), size);
    GameObject* panel = comfortPanel->gameObject();
    GameObject* left = twoColumns ? MakeColumn(panel, "Colours", {0, 0}, {0.5f, 1}, row)
                                  : MakeColumn(panel, "Rows", {0, 0}, {1, 1}, row);
    GameObject* right = twoColumns ? MakeColumn(panel, "Volumes", {0.5f, 0}, {1, 1}, row) : left;
    if (twoColumns) {
        left->GetComponent<RectTransform>()->anchoredPosition = {14, kColumnTop};
        right->GetComponent<RectTransform>()->anchoredPosition = {-14, kColumnTop};
    }
    auto* marks = MenuWidgets::MakeToggleRow(left, "ColourMarksToggle", ComfortText("comfort.marks"));
    const auto& palettes = ColourSight::Palettes();
    // The number of chips comes from the palette list, so a new palette gets its place in the row
    // without a change here, but the row's width in the panel does not grow with it.
    GameObject* chips = MenuWidgets::MakeChipRow(left, "Palette", ComfortText("comfort.palette"),
                                                 static_cast<int>(palettes.size()), {112, 46});
    std::vector<GenericUI::GenericInteractiveUI*> paletteControls;
    for (const auto& palette : palettes) {
        // The palette's name serves twice, as part of the object's name and as the English words
        // shown when the language table lacks its key.
        auto* chip = MenuWidgets::MakeChip(chips, "Palette_" + std::string(palette.name),
                                           Words{std::string(palette.key), std::string(palette.name)});
        // Kept in the order of Palettes(), which makes the position in this vector the palette
        // number that ShowPalette expects.
        paletteToggles.push_back(Switch(chip));
        paletteControls.push_back(chip);
    }
    auto* record = MenuWidgets::MakeToggleRow(left, "RecordGamesToggle", ComfortText("comfort.record"));
    GameObject* delays = MenuWidgets::MakeChipRow(left, "HintDelay", ComfortText("comfort.hintDelay"),
                                                  static_cast<int>(std::size(kHintChoices)), {96, 46});
    std::vector<GenericUI::GenericInteractiveUI*> delayControls;
    for (const HintChoice& choice : kHintChoices) {
        auto* chip = MenuWidgets::MakeChip(delays, "HintDelay_" + std::string(choice.key), ComfortText(choice.key));
        // Kept in step with kHintChoices: ShowHintDelay reads entry i of that array for chip i of
        // this vector.
        hintDelayToggles.push_back(Switch(chip));
        delayControls.push_back(chip);
    }
    auto* largeText = MenuWidgets::MakeToggleRow(left, "LargeTextToggle", ComfortText("comfort.largeText"));
    auto* fastAnimations =
        MenuWidgets::MakeToggleRow(left, "FastAnimationsToggle", ComfortText("comfort.fastAnimations"));
    auto* reduceMotion = MenuWidgets::MakeToggleRow(left, "ReduceMotionToggle", ComfortText("comfort.reduceMotion"));
    effectsSlider = MenuWidgets::MakeSliderRow(right, "EffectsVolumeSlider", ComfortText("comfort.effects"));
    musicSlider = MenuWidgets::MakeSliderRow(right, "MusicVolumeSlider", ComfortText("comfort.music"));
    ambienceSlider = MenuWidgets::MakeSliderRow(right, "AmbienceVolumeSlider", ComfortText("comfort.ambience"));
    // Takes the key and words of the slider in the options instead of a comfort text, so the two
    // sliders for this level read the same in every language.
    tonesSlider = MenuWidgets::MakeSliderRow(right, "TonesVolumeSlider", {"options.dreamTones", "Dream tones"});
    comfortBackBtn = MenuWidgets::MakeButton(right, "ComfortBackButton", ComfortText("comfort.back"), true);
    marksToggle = Switch(marks);
    recordToggle = Switch(record);
    largeTextToggle = Switch(largeText);
    fastAnimationToggle = Switch(fastAnimations);
    reduceMotionToggle = Switch(reduceMotion);
    // Top to bottom as the rows were made, with the first chip standing for each row of chips.
    // This needs at least one palette, since the first is taken without a check.
    const std::vector<GenericUI::GenericInteractiveUI*> colours{
        marks, paletteControls[0], record, delayControls[0], largeText, fastAnimations, reduceMotion};
    const std::vector<GenericUI::GenericInteractiveUI*> volumes{effectsSlider, musicSlider, ambienceSlider, tonesSlider,
                                                                comfortBackBtn};
    if (twoColumns) {
        comfortPanel->SetColumns({{colours}, {volumes}});
    } else {
        // The volumes go after the colours because the shared list was filled in that order; the
        // highlight then moves down the rows as they are seen.
        std::vector<GenericUI::GenericInteractiveUI*> all = colours;
        all.insert(all.end(), volumes.begin(), volumes.end());
        comfortPanel->SetColumns({{all}});
    }
    // Two separate calls, so that the palettes and the hint delays each form a sideways row of
    // their own.
    comfortPanel->AddSideways(paletteControls);
    comfortPanel->AddSideways(delayControls);
}

void MenuContent::ShowPalette(int palette) {
    for (std::size_t i = 0; i < paletteToggles.size(); ++i)
        paletteToggles[i]->SetToggleValNoSound(static_cast<int>(i) == palette);
}

// The index is not checked, so the caller must pass the number of a chip that exists: with three
// choices, 0 gives Short, 1 Normal and 2 Long.
HintPace::Delay MenuContent::HintDelayOfChip(std::size_t chip) { return kHintChoices[chip].delay; }

// Compares the delays held in the array, not their numeric values, so the enum's own order does
// not matter. A delay with no chip leaves the whole row off.
void MenuContent::ShowHintDelay(HintPace::Delay delay) {
    for (std::size_t i = 0; i < hintDelayToggles.size(); ++i)
        hintDelayToggles[i]->SetToggleValNoSound(kHintChoices[i].delay == delay);
}
