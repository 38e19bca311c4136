/*
 * Ties a button's click to ShowPage, which picks the opener's call by `type` and hands it webUrl.
 */
#include "ui/SocialButton.h"

#include "platform/core/Log.h"
#include "platform/ui/UiButton.h"
#include "ui/GenericInteractiveUI.h"

void SocialButton::Listen(GenericUI::GenericUIButton* button) {
    clicks_ = button->Btn()->onClick.Connect([this] { ShowPage(); });
}

void SocialButton::ShowPage() {
    platform::Log::Debug("show page");
    // The opener is read at the click, so it may be set after Listen; until then a click only
    // logs.
    if (openURL == nullptr) return;
    switch (type) {
        case OpenURL::ButtonType::Facebook: openURL->ShowFacebookPage(webUrl); break;
        case OpenURL::ButtonType::Twitter: openURL->ShowTwitterPage(webUrl); break;
        case OpenURL::ButtonType::Instagram: openURL->ShowInstagramPage(webUrl); break;
    }
}
