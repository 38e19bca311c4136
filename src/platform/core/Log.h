#pragma once
// The engine's log. Messages are written verbatim; tests capture them at every level, while the
// terminal shows warnings and errors unless asked for more.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Debug is for traces of what the game asks of devices it has not got (sound, vibration,
// analytics); Info for what a person running the program may want to know.
enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning" or "error"; nothing for any other text.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Echo to standard error (on by default; headless tools may turn it off).
    static void SetEcho(bool echo);
    // Only messages of this level and above are echoed (Warning unless set; captures see everything).
    static void SetEchoLevel(LogLevel level);
    // Whether a message of this level goes anywhere: lets a caller skip building a trace nobody reads.
    static bool Wants(LogLevel level);
};

// While alive, every message is recorded here as well. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;  // any message containing text
    int Count(std::string_view text) const;      // messages equal to text
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace platform
