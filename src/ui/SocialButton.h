#pragma once
// A button that shows the studio's page on one social network through the menu's OpenURL.
#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "ui/OpenURL.h"

namespace GenericUI {
class GenericUIButton;
}

class SocialButton : public platform::Component {
public:
    OpenURL* openURL = nullptr;
    std::string webUrl;
    OpenURL::ButtonType type = OpenURL::ButtonType::Facebook;

    // Shows the page on every click of `button`.
    void Listen(GenericUI::GenericUIButton* button);
    void ShowPage();

private:
    platform::Connection clicks_;
};
