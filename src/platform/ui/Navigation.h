#pragma once
// Moving through a screen interface without a pointer: up, down, left, right, submit, back and
// the menu key. Whatever drives it (keys now, the input actions later) sends commands here; the
// interface's panels listen, the newest listener first, and the first that takes a command ends
// its round.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene/World.h"

namespace platform::ui {

enum class NavCommand { Up, Down, Left, Right, Submit, Back, Menu };

class Navigation : public System {
public:
    explicit Navigation(World&) {}
    void OnPhase(Phase, World&) override {}

    // True when the handler took the command.
    using Handler = std::function<bool(NavCommand)>;
    int Listen(Handler handler);
    void StopListening(int id);
    // True when some listener took it.
    bool Send(NavCommand command);

    static Navigation& Current() { return World::Current().Get<Navigation>(); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

// The keyboard's part: arrows move, Return and Space submit, Backspace goes back and Escape is
// the menu key (SDL's key names). Other keys mean nothing here.
std::optional<NavCommand> NavCommandForKey(std::string_view keyName);

}  // namespace platform::ui
