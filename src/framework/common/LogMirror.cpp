/*
 * Formats log messages on the thread that wrote them and prints them later, when the mirror is
 * flushed. The callback installed by OnEnable folds the level to one of three, builds the finished
 * text and appends both to a queue guarded by a mutex. Flush takes the queued entries under the
 * lock, releases it, and picks each channel from the folded level.
 */
#include "framework/common/LogMirror.h"

#include <chrono>
#include <string_view>

namespace {

std::string LongTime(const std::tm& time) {
    char text[16];
    size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &time);
    return std::string(text, length);
}

// EntryText writes the first tab itself, so a trace of "a\nb" comes out as "a\n\tb" and both lines
// are indented.
void AppendIndented(std::string& out, const std::string& text) {
    for (char c : text) {
        out += c;
        if (c == '\n') out += '\t';
    }
}

// "[time] <color=…>message</color>\n\ttrace", written directly: a flood of messages formats
// thousands of entries a frame.
std::string EntryText(const engine::LogMessage& message, std::string_view time, bool error) {
    std::string text;
    // The fixed pieces take 28 characters, so 40 leaves 12 for the tabs added after line breaks; a
    // trace with more breaks may cost a reallocation.
    text.reserve(time.size() + message.text.size() + message.stackTrace.size() + 40);
    text.append("[").append(time).append(error ? "] <color=#fa0000>" : "] <color=#faff00>");
    text.append(message.text).append("</color>\n\t");
    AppendIndented(text, message.stackTrace);
    return text;
}

// The local time of a message in the long time pattern, converted once per second. Log callbacks
// never run concurrently, so the callback's cache needs no lock.
class ClockText {
public:
    const std::string& Of(std::chrono::system_clock::time_point time) {
        const std::time_t second = std::chrono::system_clock::to_time_t(time);
        // The empty check forces the first conversion even for second 0, which equals the initial
        // _second.
        if (second != _second || _text.empty()) {
            std::tm local{};
            localtime_r(&second, &local);
            _text = LongTime(local);
            _second = second;
        }
        return _text;
    }

private:
    std::time_t _second = 0;
    std::string _text;
};

}  // namespace

engine::LogLevel LogMirror::QueuedLevel(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error:
        case engine::LogLevel::Assert:
        case engine::LogLevel::Exception: return engine::LogLevel::Error;
        case engine::LogLevel::Warning: return engine::LogLevel::Warning;
        case engine::LogLevel::Debug:
        case engine::LogLevel::Info: return engine::LogLevel::Info;
    }
    return engine::LogLevel::Info;
}

std::string LogMirror::ChannelOf(engine::LogLevel queuedLevel) {
    return std::string(kChannelPrefix) + engine::LogLevelName(queuedLevel);
}

std::string LogMirror::FormatEntry(const engine::LogMessage& message, const std::tm& localTime) {
    return EntryText(message, LongTime(localTime), QueuedLevel(message.level) == engine::LogLevel::Error);
}

void LogMirror::OnEnable() {
    std::shared_ptr<Queue> queue = _queue;
    // Holds the shared queue and not the mirror, so a late call still has a live queue. The clock
    // sits behind a shared_ptr because the lambda's call operator is const while Of updates its
    // cache.
    _callbackToken = engine::Log::AddCallback([queue, clock = std::make_shared<ClockText>()](const engine::LogMessage& message) {
        const engine::LogLevel level = QueuedLevel(message.level);
        std::string text = EntryText(message, clock->Of(message.time), level == engine::LogLevel::Error);
        // Locked only after formatting, so Flush waits for no more than a push_back.
        std::lock_guard lock(queue->mutex);
        queue->entries.push_back(Entry{level, std::move(text)});
    });
}

void LogMirror::OnDisable() {
    engine::Log::RemoveCallback(_callbackToken);
    _callbackToken = 0;
}

void LogMirror::Update() { Flush(); }

void LogMirror::Flush() {
    {
        std::lock_guard lock(_queue->mutex);
        // The previous Flush cleared _drained, so the queue gets back an empty vector that still
        // has its storage.
        _drained.swap(_queue->entries);
    }
    // Printing happens outside the lock: a sink that logs queues for the next frame instead of
    // deadlocking.
    if (_sink != nullptr) {
        static const std::string kLog = ChannelOf(engine::LogLevel::Info);
        static const std::string kWarning = ChannelOf(engine::LogLevel::Warning);
        static const std::string kError = ChannelOf(engine::LogLevel::Error);
        // Only neighbouring entries of one type are grouped, which keeps the order across
        // channels: Info, Info, Error, Info gives three Print calls with 2, 1 and 1 texts.
        for (std::size_t first = 0; first < _drained.size();) {
            const engine::LogLevel type = _drained[first].type;
            _run.clear();
            std::size_t end = first;
            for (; end < _drained.size() && _drained[end].type == type; ++end) _run.push_back(std::move(_drained[end].content));
            const std::string& channel = type == engine::LogLevel::Error     ? kError
                                         : type == engine::LogLevel::Warning ? kWarning
                                                                             : kLog;
            _sink->Print(channel, _run);
            first = end;
        }
    }
    _drained.clear();
    _run.clear();
}
