#include "round/Analytics.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"

namespace Analytics {
namespace {
const platform::WorldLocal<std::string> gDirectory;  // each game writes beside its own saves

std::string& DirectoryStore() { return gDirectory.get(); }
}  // namespace

std::string_view Name(Event event) {
    switch (event) {
        case Event::StartLevel: return "StartLevel";
        case Event::TutorialComplete: return "TutorialComplete";
        case Event::LevelWin: return "LevelWin";
        case Event::LevelFailed: return "LevelFailed";
        case Event::RestartLevel: return "RestartLevel";
        case Event::GameFailure03: return "GameFailure03";
        case Event::FlowersCollected: return "FlowersCollected";
    }
    return "Unknown";
}

std::string ToString(const Request& request) { return EventLine(request.event, request.values); }

void SetDirectory(std::string directory) { DirectoryStore() = std::move(directory); }
const std::string& Directory() { return DirectoryStore(); }

std::string EventLine(Event event, const Values& values) {
    nlohmann::ordered_json line;
    line["event"] = std::string(Name(event));
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& entry : values) {
        std::visit([&](const auto& v) { fields[entry.first] = v; }, entry.second);
    }
    line["values"] = fields;
    return line.dump();
}

void CustomEvent(Event event, const Values& values) {
    Service::Instance().sinks().Send({event, values});
    const std::string& dir = Directory();
    if (dir.empty()) return;
    const std::string line = EventLine(event, values);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(std::filesystem::path(dir) / "analytics.jsonl", std::ios::app);
    if (!out) {
        platform::Log::Warning("analytics: cannot write to " + dir);
        return;
    }
    out << line << '\n';
}

}  // namespace Analytics
