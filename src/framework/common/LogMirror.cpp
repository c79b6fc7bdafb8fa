#include "framework/common/LogMirror.h"

#include <chrono>

#include "framework/common/TextFormat.h"

namespace {

std::string LongTime(const std::tm& time) {
    char text[16];
    size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &time);
    return std::string(text, length);
}

std::string IndentLines(const std::string& text) {
    std::string indented;
    indented.reserve(text.size() + 16);
    for (char c : text) {
        indented += c;
        if (c == '\n') indented += '\t';
    }
    return indented;
}

std::tm LocalNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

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
    const char* format = QueuedLevel(message.level) == engine::LogLevel::Error
                             ? "[{0}] <color=#fa0000>{1}</color>\n\t{2}"
                             : "[{0}] <color=#faff00>{1}</color>\n\t{2}";
    return TextFormat::Format(format, LongTime(localTime), message.text, IndentLines(message.stackTrace));
}

void LogMirror::OnEnable() {
    std::shared_ptr<Queue> queue = _queue;
    _callbackToken = engine::Log::AddCallback([queue](const engine::LogMessage& message) {
        if (message.level == engine::LogLevel::Debug) return;
        Entry entry{QueuedLevel(message.level), FormatEntry(message, LocalNow())};
        std::lock_guard lock(queue->mutex);
        queue->entries.push_back(std::move(entry));
    });
}

void LogMirror::OnDisable() {
    engine::Log::RemoveCallback(_callbackToken);
    _callbackToken = 0;
}

void LogMirror::Update() { Flush(); }

void LogMirror::Flush() {
    std::deque<Entry> drained;
    {
        std::lock_guard lock(_queue->mutex);
        drained.swap(_queue->entries);
    }
    // Printing happens outside the lock: a sink that logs queues for the next frame instead of
    // deadlocking.
    if (_sink == nullptr) return;
    for (const Entry& entry : drained) _sink->Print(ChannelOf(entry.type), entry.content);
}
