#pragma once
// The game's log: every line goes to standard error and to a short in-memory history; tests capture lines.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How serious a log line is.
enum class LogLevel { Info, Warning, Error };

// One line of the log.
struct LogEntry {
    LogLevel Level = LogLevel::Info;
    std::string Message;
};

// Writes log lines; all static, main thread only.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // The most recent lines, oldest first (at most HISTORY_SIZE).
    static const std::deque<LogEntry>& History();
    static void ClearHistory();

    // Lines at or above this level are echoed to standard error (default Info; the driver raises it).
    static void SetEchoLevel(LogLevel level);
    static void SetEcho(bool echo);

    static constexpr std::size_t HISTORY_SIZE = 2000;

    static const char* LevelName(LogLevel level);

    // Called with every error line written while no capture is active. Only the test suite sets it: a test
    // that provokes an error captures it and checks it, and any other error fails the test.
    static void SetUncapturedErrorHandler(std::function<void(std::string_view)> handler);
};

// Collects every line written while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    // Whether some captured line at this level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    // How many captured lines at this level contain the text.
    std::size_t Count(std::string_view text, LogLevel level) const;

private:
    friend class Log;
    std::vector<LogEntry> m_entries;
};

}  // namespace Engine
