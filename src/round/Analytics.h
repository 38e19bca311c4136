#pragma once
// Analytics events: a name and named values in a fixed order. They stay on the player's machine:
// each event is appended as one JSON line to "analytics.jsonl" in the folder the front end sets
// (the player's state folder; with no folder set nothing is written) and handed to the sinks of
// the world that plays the game: traced in the debug log, and recorded when a test asks. The
// file is rotated at a cap (the older half kept as "analytics.1.jsonl"), so it never grows
// without bound. Nothing is ever sent anywhere. With recording switched off (a menu setting) an
// event goes nowhere at all.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/RequestSinks.h"
#include "platform/scene/World.h"

namespace Analytics {

enum class Event { StartLevel, TutorialComplete, LevelWin, LevelFailed, RestartLevel, GameFailure03, FlowersCollected };
std::string_view Name(Event event);

using Value = std::variant<int, float, std::string>;
using Values = std::vector<std::pair<std::string, Value>>;

struct Request {
    friend bool operator==(const Request&, const Request&) = default;

    Event event;
    Values values;
};
std::string ToString(const Request& request);  // its JSON line

class Service : public platform::System {
public:
    explicit Service(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}

    // The service of the world the game runs in.
    static Service& Instance() { return platform::World::Current().Get<Service>(); }
    platform::RequestSinks<Request>& sinks() { return sinks_; }

private:
    platform::RequestSinks<Request> sinks_{"analytics"};
};

inline constexpr std::string_view kFileName = "analytics.jsonl";
inline constexpr std::string_view kOlderFileName = "analytics.1.jsonl";
inline constexpr std::uintmax_t kDefaultCapBytes = 1u << 20;

void SetDirectory(std::string directory);  // empty: write nothing
const std::string& Directory();
// $XDG_STATE_HOME/tamo, else ~/.local/state/tamo.
std::string StateDirectory();
// Earlier versions kept the file beside the saves: its lines move to the end of this folder's file.
void AdoptOldFile(const std::string& saveDirectory);
void SetRecording(bool on);
bool Recording();
void SetCapBytes(std::uintmax_t cap);  // the file's largest size before it is rotated
void CustomEvent(Event event, const Values& values);
// The JSON line written for an event: {"event":"LevelWin","values":{"level":3,...}}.
std::string EventLine(Event event, const Values& values);

}  // namespace Analytics
