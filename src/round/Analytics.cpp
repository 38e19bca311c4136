/*
 * Turns each event into one JSON line and appends it to a size-capped file, after handing it to
 * the sinks of the current world. The folder, the on/off switch and the cap sit in one Recorder
 * per world, which the setters change and the writers read, so nothing reaches the disk until a
 * folder is set. CustomEvent and AdoptOldFile both write through Append, which creates the folder
 * and rotates before it opens the file.
 */
#include "round/Analytics.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/save/SavePaths.h"

namespace Analytics {
namespace {

namespace fs = std::filesystem;

struct Recorder {
    std::string directory;
    bool on = true;
    std::uintmax_t capBytes = kDefaultCapBytes;
};
const platform::WorldLocal<Recorder> gRecorder;  // each game keeps its own

Recorder& State() { return gRecorder.get(); }

fs::path FilePath() { return fs::path(State().directory) / kFileName; }

// Before a line would take the file past its cap, the file becomes the older one (replacing the
// one before) and a new file starts: at most two caps' worth stays on disk.
void RotateIfFull(std::uintmax_t adding) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(FilePath(), ec);
    // An error here usually means there is no file yet, so there is nothing to rotate. With the
    // default cap of 1048576, a file of 1048500 bytes still takes a 76-byte line; a 77-byte one
    // rotates it.
    if (ec || size + adding <= State().capBytes) return;
    fs::rename(FilePath(), fs::path(State().directory) / kOlderFileName, ec);
    if (ec) platform::Log::Warning("analytics: cannot rotate " + FilePath().string() + ": " + ec.message());
}

void Append(const std::string& text) {
    std::error_code ec;
    fs::create_directories(State().directory, ec);
    // Must come before the stream opens, so that the text goes into the new file and not the
    // renamed one.
    RotateIfFull(text.size());
    std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
    if (!out) {
        platform::Log::Warning("analytics: cannot write to " + State().directory);
        return;
    }
    out << text;
}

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

void SetDirectory(std::string directory) { State().directory = std::move(directory); }
const std::string& Directory() { return State().directory; }
void SetRecording(bool on) { State().on = on; }
bool Recording() { return State().on; }
void SetCapBytes(std::uintmax_t cap) { State().capBytes = cap; }

std::string StateDirectory() {
    const auto state = platform::SavePaths::EnvironmentFolder("XDG_STATE_HOME");
    const fs::path base = state ? *state : platform::SavePaths::HomeDirectory() / ".local" / "state";
    return (base / "tamo").string();
}

void AdoptOldFile(const std::string& saveDirectory) {
    const fs::path old = fs::path(saveDirectory) / kFileName;
    std::error_code ec;
    // The equivalence test covers a save folder that is also the current folder: without it the
    // file would be appended to itself and then removed.
    if (State().directory.empty() || !fs::is_regular_file(old, ec) || fs::equivalent(old, FilePath(), ec)) return;
    std::ifstream in(old, std::ios::binary);
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The state folder keeps only the newest cap's worth of what the old file gathered.
    const std::size_t keep = static_cast<std::size_t>(std::min<std::uintmax_t>(lines.size(), State().capBytes));
    std::string kept = lines.substr(lines.size() - keep);
    // With a cap of 8, "aaaa\nbbbbbb\ncc\n" is first cut to "bbbb\ncc\n" and then to "cc\n".
    if (keep < lines.size()) kept.erase(0, kept.find('\n') + 1);  // from a whole line on
    Append(kept);
    fs::remove(old, ec);
}

std::string EventLine(Event event, const Values& values) {
    nlohmann::ordered_json line;
    line["event"] = std::string(Name(event));
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& entry : values) {
        // The visitor stores the value under its held type, so numbers stay JSON numbers and only
        // strings are quoted.
        std::visit([&](const auto& v) { fields[entry.first] = v; }, entry.second);
    }
    line["values"] = fields;
    return line.dump();
}

void CustomEvent(Event event, const Values& values) {
    if (!Recording()) return;
    // Sinks get the event even when no folder is set; only the file needs one.
    Service::Instance().sinks().Send({event, values});
    if (Directory().empty()) return;
    Append(EventLine(event, values) + "\n");
}

}  // namespace Analytics
