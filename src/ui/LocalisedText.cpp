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
    if (text == nullptr || words.key.empty()) return;
    LocalisationManager& manager = world().Get<LocalisationManager>();
    text->text = manager.Text(words.key, words.english);
    text->font = manager.font();
}

Words WordsOf(std::span<const TextEntry> table, std::string_view key) {
    for (const TextEntry& entry : table) {
        if (entry.key == key) return {std::string(key), std::string(entry.english)};
    }
    return {std::string(key), std::string(key)};
}

std::string Localised(const Words& words) { return Localised(words.key, words.english); }
