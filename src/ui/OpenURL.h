#pragma once
// The studio's pages on three social networks. Showing one asks for the network's app link at
// once and for the page's web address 0.85 s later (real time: the menu stops the game's clock);
// when the game is paused or resumed in between, an app took the link and the web call is
// dropped, so the browser opens only when no app answered.
#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

class OpenURL : public platform::Component {
public:
    enum class ButtonType { Facebook = 0, Twitter = 1, Instagram = 2 };
    static constexpr double kWebCallDelay = 0.85;

    std::string selectedUrl;
    std::string facebookWebURL;
    std::string twitterWebURL;
    std::string instagramWebURL;

    void ShowFacebookPage(const std::string& url);
    void ShowTwitterPage(const std::string& url);
    void ShowInstagramPage(const std::string& url);
    // Opens the selected address in the browser.
    void WebCall();

    // The studio's web address on that network.
    const std::string& WebAddress(ButtonType type) const;
    bool WebCallWaiting() const { return webCallAt_ > 0; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(const std::string& url, std::string appLink);

    double webCallAt_ = 0;  // unscaled seconds; 0 when no web call waits
    platform::Connection pauses_;
};
