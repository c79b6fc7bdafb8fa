/*
 * Collects log messages through a callback registered with engine::Log and answers questions about
 * them by level and by text. The constructor registers the callback and the destructor removes it,
 * so the object's lifetime bounds what is recorded. The queries work on copies taken by
 * Messages(), which shares one mutex with the callback.
 */
#pragma once
// Records every platform log message written while it lives, whatever its level, and keeps the
// console quiet meanwhile, for tests that check which errors and warnings were reported.

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

class LogCapture {
public:
    LogCapture() {
        // The callback holds `this`, so the object must stay at one address while registered; that
        // is why copying is deleted below.
        _token = engine::Log::AddCallback([this](const engine::LogMessage& message) {
            std::lock_guard lock(_mutex);
            _messages.push_back(message);
        });
        engine::Log::SetConsoleLevel(engine::LogLevel::Exception);
    }
    ~LogCapture() {
        // Unregistered before the members are destroyed, since the callback uses both the mutex
        // and the vector.
        engine::Log::RemoveCallback(_token);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy made under the lock, so callers can loop over it without holding the mutex
    // while further messages are recorded.
    std::vector<engine::LogMessage> Messages() const {
        std::lock_guard lock(_mutex);
        return _messages;
    }
    std::vector<engine::LogMessage> OfLevel(engine::LogLevel level) const {
        std::vector<engine::LogMessage> found;
        for (const auto& message : Messages()) {
            // Matches the exact level, not a minimum: an Exception message is not counted by
            // Errors() or found by HasError().
            if (message.level == level) found.push_back(message);
        }
        return found;
    }

    int Count(engine::LogLevel level) const { return static_cast<int>(OfLevel(level).size()); }
    int Errors() const { return Count(engine::LogLevel::Error); }
    int Warnings() const { return Count(engine::LogLevel::Warning); }

    // Whether a message of `level` contains `part`.
    bool Has(engine::LogLevel level, std::string_view part) const {
        const std::vector<engine::LogMessage> found = OfLevel(level);
        return std::any_of(found.begin(), found.end(),
                           [part](const engine::LogMessage& m) { return m.text.find(part) != std::string::npos; });
    }
    bool HasError(std::string_view part) const { return Has(engine::LogLevel::Error, part); }
    bool HasWarning(std::string_view part) const { return Has(engine::LogLevel::Warning, part); }
    bool HasInfo(std::string_view part) const { return Has(engine::LogLevel::Info, part); }
    // Messages of any level that contain `part`.
    int CountContaining(std::string_view part) const {
        const auto messages = Messages();
        return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                              [part](const engine::LogMessage& m) { return m.text.find(part) != std::string::npos; }));
    }

    // Every message, one per line, for failure output.
    std::string All() const {
        std::string text;
        for (const engine::LogMessage& m : Messages()) text += std::string(engine::LogLevelName(m.level)) + ": " + m.text + "\n";
        return text;
    }

private:
    int _token = 0;
    // Mutable so that the const queries can lock it.
    mutable std::mutex _mutex;
    std::vector<engine::LogMessage> _messages;
};
