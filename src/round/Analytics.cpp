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

void SetDirectory(std::string directory) { DirectoryStore() = std::move(directory); }
const std::string& Directory() { return DirectoryStore(); }

std::string EventLine(std::string_view name, const Values& values) {
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& entry : values) {
        std::visit([&](const auto& v) { fields[entry.first] = v; }, entry.second);
    }
    line["values"] = fields;
    return line.dump();
}

void CustomEvent(std::string_view name, const Values& values) {
    const std::string line = EventLine(name, values);
    platform::Log::Info("analytics: " + line);
    const std::string& dir = Directory();
    if (dir.empty()) return;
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
