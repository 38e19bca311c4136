#pragma once
// The game's requests to open an address outside it, handed to the sinks of the world that plays
// the game: traced in the debug log ("link: web https://..."), recorded when a test asks, and
// opened by the window's own opener when there is a window. A headless game only traces them.
// It also carries the application's pause, so a link waiting to open can give way when another
// app took the player.
#include <iosfwd>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/RequestSinks.h"
#include "platform/scene/World.h"

struct LinkRequest {
    enum class Kind { AppLink, WebPage };
    friend bool operator==(const LinkRequest&, const LinkRequest&) = default;

    Kind kind;
    std::string url;
};

// "app fb://page/..." or "web https://..."
std::string ToString(const LinkRequest& request);
std::ostream& operator<<(std::ostream& out, const LinkRequest& request);

class LinkOpener : public platform::System {
public:
    explicit LinkOpener(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}

    // The opener of the world the game runs in.
    static LinkOpener& Instance() { return platform::World::Current().Get<LinkOpener>(); }

    void Open(LinkRequest request) { sinks_.Send(request); }
    // The application stopped (true) or came back (false): the window lost or regained the
    // player, or was folded away.
    void ApplicationPaused(bool paused) { applicationPaused.Invoke(paused); }

    platform::Event<bool> applicationPaused;
    platform::RequestSinks<LinkRequest>& sinks() { return sinks_; }

private:
    platform::RequestSinks<LinkRequest> sinks_{"link"};
};
