#include "ui/LocalisedText.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiText.h"
#include "ui/LocalisationManager.h"

void LocalisedText::OnEnable() {
    listening_ = world().Get<LocalisationManager>().UpdateTextMeth.Connect([this](int) { UpdateText(); });
    UpdateText();
}

void LocalisedText::OnDisable() { listening_.Disconnect(); }

void LocalisedText::UpdateText() {
    auto* text = gameObject()->GetComponent<platform::ui::UiText>();
    if (text == nullptr || words.key.empty()) return;
    LocalisationManager& manager = world().Get<LocalisationManager>();
    text->text = manager.Text(words.key, words.english);
    text->font = manager.font();
}
