#include "engine/log/Log.h"

#include <execinfo.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Registration {
    int token;
    Log::Callback callback;
    // Set by RemoveCallback, under the state lock: a list taken before still holds it.
    bool removed = false;
};
using Registrations = std::vector<std::shared_ptr<Registration>>;

struct LogState {
    // Held while a message goes to the sinks and the callbacks. RemoveCallback takes it too, so
    // once it returns the removed callback is neither running on another thread nor about to.
    // Recursive because a callback may write to the log or remove a callback itself.
    std::recursive_mutex mutex;
    // Replaced, never changed in place: a message's callbacks run over the list taken when it
    // was written, whatever they add or remove meanwhile.
    std::shared_ptr<const Registrations> callbacks = std::make_shared<Registrations>();
    int nextToken = 1;
    std::atomic<bool> enabled{true};
    std::atomic<bool> errorStackTrace{true};
    // Single-threaded sinks: the state lock guards them.
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> file;
    std::unique_ptr<spdlog::logger> logger;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
        console->set_level(spdlog::level::info);
        logger = std::make_unique<spdlog::logger>("runereel", console);
        logger->set_level(spdlog::level::trace);
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->flush_on(spdlog::level::warn);
    }
};

// Never destroyed: static objects may still log while the program exits.
LogState& State() {
    static LogState& state = *new LogState();
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Assert:
        case LogLevel::Exception: return spdlog::level::critical;
    }
    return spdlog::level::info;
}

bool IsErrorLevel(LogLevel level) {
    return level == LogLevel::Error || level == LogLevel::Assert || level == LogLevel::Exception;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Log";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Assert: return "Assert";
        case LogLevel::Exception: return "Exception";
    }
    return "Log";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (!state.enabled) return;
    const auto now = std::chrono::system_clock::now();
    std::lock_guard lock(state.mutex);
    state.logger->log(now, spdlog::source_loc{}, ToSpd(level), text);
    const std::shared_ptr<const Registrations> callbacks = state.callbacks;
    if (callbacks->empty()) return;
    LogMessage message{level, std::string(text), {}, now};
    // Skips this function's own frame: the trace starts at the caller of Write.
    if (IsErrorLevel(level) && state.errorStackTrace) message.stackTrace = CaptureStackTrace(1);
    for (const std::shared_ptr<Registration>& registration : *callbacks) {
        // Removed since the list was taken (by an earlier callback of this message).
        if (!registration->removed) registration->callback(message);
    }
}

int Log::AddCallback(Callback callback) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const int token = state.nextToken++;
    auto callbacks = std::make_shared<Registrations>(*state.callbacks);
    callbacks->push_back(std::make_shared<Registration>(Registration{token, std::move(callback)}));
    state.callbacks = std::move(callbacks);
    return token;
}

void Log::RemoveCallback(int token) {
    LogState& state = State();
    // Waits for callbacks running on other threads to return.
    std::lock_guard lock(state.mutex);
    auto callbacks = std::make_shared<Registrations>();
    for (const std::shared_ptr<Registration>& registration : *state.callbacks) {
        if (registration->token == token) registration->removed = true;
        else callbacks->push_back(registration);
    }
    // A list still held by a message in progress (the callback removing itself) keeps the
    // removed callback alive until that message is done.
    state.callbacks = std::move(callbacks);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }

bool Log::Reaches(LogLevel level) {
    LogState& state = State();
    if (!state.enabled) return false;
    std::lock_guard lock(state.mutex);
    return state.file || state.console->should_log(ToSpd(level)) || !state.callbacks->empty();
}

void Log::SetErrorStackTraceCapture(bool capture) { State().errorStackTrace = capture; }
bool Log::ErrorStackTraceCapture() { return State().errorStackTrace; }

void Log::SetConsoleLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console->set_level(ToSpd(level));
}

bool Log::SetFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto& sinks = state.logger->sinks();
    if (state.file) {
        std::erase(sinks, state.file);
        state.file.reset();
    }
    if (path.empty()) return true;
    try {
        state.file = std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, kFileMaxBytes, kFileBackups);
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
    sinks.push_back(state.file);
    return true;
}

// Never inlined: `skip` counts frames from its caller.
[[gnu::noinline]] std::string CaptureStackTrace(int skip) {
    void* frames[64];
    int count = backtrace(frames, 64);
    // The caller's frame is found by its return address rather than by position: frame 0 is this
    // function with glibc, but a sanitizer's backtrace interceptor adds a frame of its own.
    void* caller = __builtin_return_address(0);
    int first = 1;
    for (int i = 0; i < count; ++i) {
        if (frames[i] == caller) {
            first = i;
            break;
        }
    }
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    for (int i = first + skip; i < count; ++i) {
        text += symbols ? symbols[i] : "?";
        text += '\n';
    }
    free(symbols);
    return text;
}

}  // namespace engine
