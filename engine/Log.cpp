/*
 * Sends each message through Write, which echoes it to stderr, copies it to the live captures, may
 * call the error handler and finally stores it in a bounded history. All of this works on one
 * shared LogState. A LogCapture receives messages only between its construction and destruction,
 * and while one exists errors do not reach the handler.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {

struct LogState {
    std::deque<LogEntry> history;
    std::vector<LogCapture*> captures;
    LogLevel echoLevel = LogLevel::Info;
    bool echo = true;
    std::function<void(std::string_view)> uncapturedError;
};

// The log outlives every other process-wide object, so it is never torn down.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only for a value outside the enumerators.
    return "info";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    LogEntry entry{level, std::string(message)};
    // The echo settings affect stderr alone; captures and history get messages of every level.
    if (state.echo && level >= state.echoLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.Message.c_str());
    }
    // Each capture gets its own copy, so nested captures all see the message.
    for (auto* capture : state.captures) capture->m_entries.push_back(entry);
    if (level == LogLevel::Error && state.captures.empty() && state.uncapturedError)
        state.uncapturedError(entry.Message);
    // The entry is moved from here, so this must follow every other use of it; the error handler
    // therefore runs before its message is in the history.
    state.history.push_back(std::move(entry));
    // One entry is added per call, so dropping one from the front is enough to keep the limit.
    if (state.history.size() > HISTORY_SIZE) state.history.pop_front();
}

const std::deque<LogEntry>& Log::History() { return State().history; }
void Log::ClearHistory() { State().history.clear(); }
void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }
void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetUncapturedErrorHandler(std::function<void(std::string_view)> handler) {
    State().uncapturedError = std::move(handler);
}

// The list holds the bare address of the capture, so the destructor must take it out again or
// Write would use a dead object.
LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const { return Count(text, level) > 0; }

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.Message.find(text) != std::string::npos; });
}

std::size_t LogCapture::Count(std::string_view text, LogLevel level) const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) {
        // The text may stand anywhere in the message, case counts, and an empty text matches each
        // entry of the level.
        return e.Level == level && e.Message.find(text) != std::string::npos;
    }));
}

}  // namespace Engine
