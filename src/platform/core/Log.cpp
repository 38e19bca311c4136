/*
 * Hands each message to every live capture and, if its level is high enough, to standard error.
 * All calls share one state behind one mutex: a LogCapture puts itself on the state's list when
 * built and takes itself off when destroyed, and Log::Write fills its entries in between, under
 * the same lock.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

// One log for the process; games on several threads write to it at once.
struct LogState {
    std::mutex guard;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Warning;
    std::vector<LogCapture*> captures;
};

// The local static is built on first use, and thread-safely, so logging already works from another
// file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Debug:
        case LogLevel::Info: break;
    }
    return "";
}

}  // namespace

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    if (name == "debug") return LogLevel::Debug;
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    return std::nullopt;
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    const std::lock_guard lock(state.guard);
    // Captures are filled before the echo test, so SetEcho and SetEchoLevel do not affect what
    // they hold.
    for (LogCapture* capture : state.captures) capture->entries_.push_back({level, std::string(message)});
    // The comparison needs LogLevel to stay declared from least to most severe.
    if (state.echo && level >= state.echoLevel) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
}

void Log::SetEcho(bool echo) {
    const std::lock_guard lock(State().guard);
    State().echo = echo;
}

// Must agree with the two outlets in Write. With no capture and the default settings, Info gives
// false and Warning true; a single capture makes every level wanted.
bool Log::Wants(LogLevel level) {
    LogState& state = State();
    const std::lock_guard lock(state.guard);
    return !state.captures.empty() || (state.echo && level >= state.echoLevel);
}

void Log::SetEchoLevel(LogLevel level) {
    const std::lock_guard lock(State().guard);
    State().echoLevel = level;
}

// The list keeps this object's address, so a capture has to stay where it was built.
LogCapture::LogCapture() {
    const std::lock_guard lock(State().guard);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(State().guard);
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

// Unlike Contains, the whole message must match: "load" is not counted for "load failed".
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.message == text; }));
}

}  // namespace platform
