/*
 * Registers a log callback for the lifetime of the object; the callback appends to a list under a
 * mutex, and readers get copies of that list.
 */
#pragma once
// Test helper: records every platform log message written while it exists, and keeps them off
// the console meanwhile.

#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"

class LogCapture {
public:
    LogCapture() {
        _token = engine::Log::AddCallback([this](const engine::LogMessage& message) {
            std::lock_guard lock(_mutex);
            _messages.push_back(message);
        });
        // This quietens only the console: the callback still receives lower levels such as Error.
        engine::Log::SetConsoleLevel(engine::LogLevel::Exception);
    }
    ~LogCapture() {
        engine::Log::RemoveCallback(_token);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }
    // The callback holds `this` and the token is given back in the destructor, so a copy would
    // remove the same registration twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<engine::LogMessage> Messages() const {
        std::lock_guard lock(_mutex);
        return _messages;
    }
    std::vector<engine::LogMessage> OfLevel(engine::LogLevel level) const {
        std::vector<engine::LogMessage> found;
        // Messages() does the locking. Taking the mutex here as well would lock it twice on one
        // thread, which std::mutex does not allow.
        for (const auto& message : Messages()) {
            if (message.level == level) found.push_back(message);
        }
        return found;
    }

private:
    int _token = 0;
    mutable std::mutex _mutex;
    std::vector<engine::LogMessage> _messages;
};
