/*
 * Keeps text components in step with the current language. Each subscribes to the language manager
 * when it wakes, and on being enabled or on a language change it looks its key up again and writes
 * the words and font into the UiText on its own object. One variant then sets a size by language
 * number, and another stays blank until its key is whole.
 */
#include "ui/LocalisedText.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiText.h"
#include "ui/LocalisationManager.h"

// Hidden texts listen too: a panel that opens later already reads in the new language.
void LocalisedText::Awake() {
    listening_ = world().Get<LocalisationManager>().UpdateTextMeth.Connect([this](int) { UpdateText(); });
}

void LocalisedText::OnEnable() { UpdateText(); }

void LocalisedText::UpdateText() {
    auto* text = gameObject()->GetComponent<platform::ui::UiText>();
    if (text == nullptr || !ready || ActualKey().empty()) return;
    LocalisationManager& manager = world().Get<LocalisationManager>();
    text->text = manager.Text(ActualKey(), words.english);
    text->font = manager.font();
}

void LocalisedFontSize::UpdateText() {
    LocalisedText::UpdateText();
    auto* text = gameObject()->GetComponent<platform::ui::UiText>();
    const auto language = static_cast<std::size_t>(world().Get<LocalisationManager>().currentLang());
    if (text != nullptr && ready && language < fontSizes.size()) text->fontSize = fontSizes[language].fontSize;
}

void DelayLocalisedText::Awake() {
    LocalisedText::Awake();
    // UpdateText returns early while the text is not ready, so any words set beforehand must be
    // cleared here.
    if (auto* text = gameObject()->GetComponent<platform::ui::UiText>()) text->text.clear();
}

void DelayLocalisedText::UpdateKey(std::string_view end) {
    if (ready) return;
    // Added only once: "level." with "7" becomes "level.7", and a second call would otherwise make
    // it "level.77".
    words.key += end;
    ready = true;
    UpdateText();
}

Words WordsOf(std::span<const TextEntry> table, std::string_view key) {
    for (const TextEntry& entry : table) {
        if (entry.key == key) return {std::string(key), std::string(entry.english)};
    }
    return {std::string(key), std::string(key)};
}

std::string Localised(const Words& words) { return Localised(words.key, words.english); }
