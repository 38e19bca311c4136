#pragma once
// Analytics events: a name and named values in a fixed order. Until the game services are in,
// each event is appended as one JSON line to "analytics.jsonl" in the save directory that the
// runner sets (with no directory set nothing is written) and handed to the sinks of the world
// that plays the game: traced in the debug log, and recorded when a test asks.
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

void SetDirectory(std::string directory);  // empty: write nothing
const std::string& Directory();
void CustomEvent(Event event, const Values& values);
// The JSON line written for an event: {"event":"LevelWin","values":{"level":3,...}}.
std::string EventLine(Event event, const Values& values);

}  // namespace Analytics
