#pragma once
// Links on a desktop: no app answers an app link here, so it is only noted and the web address
// that follows it opens in the player's browser. Attached by the window; a headless game never
// opens anything.
#include "platform/core/RequestSinks.h"
#include "ui/LinkOpener.h"

union SDL_Event;

namespace tamo {

class BrowserLinks final : public platform::RequestSink<LinkRequest> {
public:
    void Receive(const LinkRequest& request) override;

    // Joins the link requests of the world, and tells it when the window loses or regains the
    // player (as an app taking an app link would pause the game).
    static void AttachTo(LinkOpener& opener);
    static void HeardWindow(LinkOpener& opener, const SDL_Event& event);
};

}  // namespace tamo
