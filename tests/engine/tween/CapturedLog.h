#pragma once
// Records the log messages written while it lives, for tests that check a logged error.

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine::test {

class CapturedLog {
public:
    CapturedLog() {
        _token = Log::AddCallback([this](const LogMessage& message) { _messages.push_back(message); });
    }
    ~CapturedLog() { Log::RemoveCallback(_token); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // Number of messages of `level` whose text contains `part`.
    int Count(LogLevel level, const std::string& part = "") const {
        int count = 0;
        for (const LogMessage& message : _messages) {
            if (message.level == level && message.text.find(part) != std::string::npos) ++count;
        }
        return count;
    }
    const std::vector<LogMessage>& Messages() const { return _messages; }

private:
    int _token = 0;
    std::vector<LogMessage> _messages;
};

}  // namespace engine::test
