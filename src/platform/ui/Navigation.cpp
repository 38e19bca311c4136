/*
 * Hands a navigation command to the registered handlers until one takes it, and maps key names to
 * those commands. Listen appends to the list and returns the id that StopListening needs; Send
 * walks the list from its end.
 */
#include "platform/ui/Navigation.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform::ui {

int Navigation::Listen(Handler handler) {
    listeners_.push_back({++lastId_, std::move(handler)});
    return lastId_;
}

void Navigation::StopListening(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                     listeners_.end());
}

bool Navigation::Send(NavCommand command) {
    // A handler may add or remove listeners: go over a copy, newest first.
    const std::vector<Entry> listeners = listeners_;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        // An earlier handler in this round may have removed this one, so its id is checked against
        // the live list before the call. A listener added during the round is not in the copy and
        // waits for the next command.
        const bool stillListening =
            std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.id == it->id; });
        if (stillListening && it->handler(command)) return true;
    }
    return false;
}

std::optional<NavCommand> NavCommandForKey(std::string_view keyName) {
    static constexpr std::array<std::pair<std::string_view, NavCommand>, 9> kKeys{{
        {"Up", NavCommand::Up},
        {"Down", NavCommand::Down},
        {"Left", NavCommand::Left},
        {"Right", NavCommand::Right},
        {"Return", NavCommand::Submit},
        {"Space", NavCommand::Submit},
        {"Keypad Enter", NavCommand::Submit},
        {"Backspace", NavCommand::Back},
        {"Escape", NavCommand::Menu},
    }};
    // Names must match exactly, case included.
    for (const auto& [name, command] : kKeys) {
        if (name == keyName) return command;
    }
    return std::nullopt;
}

}  // namespace platform::ui
