#pragma once
// Records every message written to the platform log while it lives, whatever its level, for tests
// that check which errors and warnings were reported.

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

class LogCapture {
public:
    LogCapture() {
        _token = engine::Log::AddCallback([this](const engine::LogMessage& message) {
            std::lock_guard lock(_mutex);
            _messages.push_back(message);
        });
    }
    ~LogCapture() { engine::Log::RemoveCallback(_token); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogLevel level) const {
        std::lock_guard lock(_mutex);
        return static_cast<int>(std::count_if(_messages.begin(), _messages.end(),
                                              [level](const engine::LogMessage& m) { return m.level == level; }));
    }
    int Errors() const { return Count(engine::LogLevel::Error); }
    int Warnings() const { return Count(engine::LogLevel::Warning); }

    // Whether a message of `level` contains `part`.
    bool Has(engine::LogLevel level, std::string_view part) const {
        std::lock_guard lock(_mutex);
        return std::any_of(_messages.begin(), _messages.end(), [&](const engine::LogMessage& m) {
            return m.level == level && m.text.find(part) != std::string::npos;
        });
    }
    bool HasError(std::string_view part) const { return Has(engine::LogLevel::Error, part); }
    bool HasWarning(std::string_view part) const { return Has(engine::LogLevel::Warning, part); }

    // Every message, one per line, for failure output.
    std::string All() const {
        std::lock_guard lock(_mutex);
        std::string text;
        for (const engine::LogMessage& m : _messages) text += std::string(engine::LogLevelName(m.level)) + ": " + m.text + "\n";
        return text;
    }

private:
    int _token = 0;
    mutable std::mutex _mutex;
    std::vector<engine::LogMessage> _messages;
};
