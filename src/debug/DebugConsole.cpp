#include "debug/DebugConsole.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/core/GlobalState.h"

namespace {

// The one console of the process; set and cleared by its owner.
IDebugConsoleSink*& SinkSlot() {
    static IDebugConsoleSink* sink = nullptr;
    return sink;
}

std::string Wrap(std::string_view open, std::string_view content) {
    std::string text;
    text.reserve(open.size() + content.size() + 8);
    text.append(open).append(content).append("</color>");
    return text;
}

}  // namespace

void DebugConsole::Print(std::string_view content) { Output(DefaultChannel, content); }
void DebugConsole::Print(std::string_view channel, std::string_view content) { Output(channel, content); }
void DebugConsole::Warning(std::string_view content) { Warning(DefaultChannel, content); }
void DebugConsole::Warning(std::string_view channel, std::string_view content) {
    Output(channel, Wrap("<color=#faff00>", content));
}
void DebugConsole::Error(std::string_view content) { Error(DefaultChannel, content); }
void DebugConsole::Error(std::string_view channel, std::string_view content) {
    Output(channel, Wrap("<color=#fa0000>", content));
}

void DebugConsole::Output(std::string_view channel, std::string_view content) {
    const std::string_view tag = channel.empty() ? DefaultChannel : channel;
    if (engine::Log::Enabled()) {
        std::string line;
        line.reserve(tag.size() + content.size() + 3);
        line.append("[").append(tag).append("] ").append(content);
        engine::Log::Write(engine::LogLevel::Debug, line);
    }
    if (IDebugConsoleSink* sink = SinkSlot()) sink->Print(tag, content);
}

void DebugConsole::SetSink(IDebugConsoleSink* sink) {
    engine::GlobalState::Register(&ResetState);
    SinkSlot() = sink;
}

void DebugConsole::ResetState() { SinkSlot() = nullptr; }
IDebugConsoleSink* DebugConsole::Sink() { return SinkSlot(); }
