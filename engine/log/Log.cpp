#include "engine/log/Log.h"

#include <execinfo.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Callback>> callbacks;
    int nextToken = 1;
    std::atomic<bool> enabled{true};
    std::atomic<bool> errorStackTrace{true};
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> file;
    std::unique_ptr<spdlog::logger> logger;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_level(spdlog::level::info);
        logger = std::make_unique<spdlog::logger>("runereel", console);
        logger->set_level(spdlog::level::trace);
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    static LogState state;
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
    LogMessage message{level, std::string(text), {}};
    if (IsErrorLevel(level) && state.errorStackTrace) message.stackTrace = CaptureStackTrace(2);

    std::vector<Callback> callbacks;
    {
        std::lock_guard lock(state.mutex);
        state.logger->log(ToSpd(level), "{}", message.text);
        callbacks.reserve(state.callbacks.size());
        for (auto& [token, callback] : state.callbacks) callbacks.push_back(callback);
    }
    // Outside the lock, so a callback may write to the log itself.
    for (auto& callback : callbacks) callback(message);
}

int Log::AddCallback(Callback callback) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int token = state.nextToken++;
    state.callbacks.emplace_back(token, std::move(callback));
    return token;
}

void Log::RemoveCallback(int token) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.callbacks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }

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
        state.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
    sinks.push_back(state.file);
    return true;
}

std::string CaptureStackTrace(int skip) {
    void* frames[64];
    int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    for (int i = skip + 1; i < count; ++i) {
        text += symbols ? symbols[i] : "?";
        text += '\n';
    }
    free(symbols);
    return text;
}

}  // namespace engine
