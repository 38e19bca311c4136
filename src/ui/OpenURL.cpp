/*
 * Opens a page in two steps, an app link at once and a web address later unless something cancels
 * it. Show sets the deadline webCallAt_, Update calls WebCall once it has passed, and a pause
 * signal clears it. The deadline is also the flag that a call is waiting.
 */
#include "ui/OpenURL.h"

#include "platform/scene/World.h"
#include "ui/LinkOpener.h"

namespace {

// The studio's own pages and its names on the networks' apps.
constexpr const char* kHomePage = "https://tamo-game.github.io/";
constexpr const char* kNewsPage = "https://tamo-game.github.io/news";
constexpr const char* kCommunityPage = "https://tamo-game.github.io/community";
constexpr const char* kPageId = "tamo-game";
constexpr const char* kUserId = "tamo-game";
constexpr const char* kUserName = "tamo_game";

}  // namespace

void OpenURL::Awake() {
    facebookWebURL = kHomePage;
    twitterWebURL = kNewsPage;
    instagramWebURL = kCommunityPage;
    pauses_ = LinkOpener::Instance().applicationPaused.Connect([this](bool) { webCallAt_ = 0; });
}

void OpenURL::ShowFacebookPage(const std::string& url) { Show(url, std::string("fb://page/") + kPageId); }

void OpenURL::ShowTwitterPage(const std::string& url) { Show(url, std::string("twitter://user?user_id=") + kUserId); }

void OpenURL::ShowInstagramPage(const std::string& url) {
    Show(url, std::string("instagram://user?username=") + kUserName);
}

void OpenURL::Show(const std::string& url, std::string appLink) {
    selectedUrl = url;
    // Set before the app link is opened, so that a pause signalled during Open still cancels it. A
    // second Show replaces both the address and the deadline.
    webCallAt_ = world().clock().unscaledTime + kWebCallDelay;
    LinkOpener::Instance().Open({LinkRequest::Kind::AppLink, std::move(appLink)});
}

void OpenURL::WebCall() {
    // Cleared so that Update does not open the page again on the next frame.
    webCallAt_ = 0;
    LinkOpener::Instance().Open({LinkRequest::Kind::WebPage, selectedUrl});
}

const std::string& OpenURL::WebAddress(ButtonType type) const {
    switch (type) {
        case ButtonType::Twitter: return twitterWebURL;
        case ButtonType::Instagram: return instagramWebURL;
        case ButtonType::Facebook: break;
    }
    return facebookWebURL;
}

void OpenURL::Update() {
    if (WebCallWaiting() && world().clock().unscaledTime >= webCallAt_) WebCall();
}
