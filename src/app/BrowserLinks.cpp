/*
 * Answers link requests, logging an app link and handing any other address to SDL, and turns the
 * window's focus and minimise events into pauses of the opener.
 */
#include "app/BrowserLinks.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace tamo {

void BrowserLinks::Receive(const LinkRequest& request) {
    if (request.kind == LinkRequest::Kind::AppLink) {
        platform::Log::Debug("no app for " + request.url + " on this machine");
        return;
    }
    // SDL returns 0 on success; a failure is only logged, so play goes on.
    if (SDL_OpenURL(request.url.c_str()) != 0) {
        platform::Log::Warning("The page " + request.url + " could not be opened: " + SDL_GetError());
    }
}

void BrowserLinks::AttachTo(LinkOpener& opener) { opener.sinks().Attach<BrowserLinks>(); }

void BrowserLinks::HeardWindow(LinkOpener& opener, const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: opener.ApplicationPaused(true); break;
        // Minimising may also take the focus, so the opener can hear the same value twice running.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: opener.ApplicationPaused(false); break;
        default: break;
    }
}

}  // namespace tamo
