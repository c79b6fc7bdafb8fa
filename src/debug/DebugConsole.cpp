/*
 * Passes text entries to the attached sink or the platform log and keeps the list of commands, all
 * in one state object shared by the static methods. Print, Warning and Error end in Output, the
 * last two after wrapping the text in a colour tag. A change of the command list is announced to
 * the attached window, and the open and close calls are simply forwarded to it.
 */
#include "debug/DebugConsole.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/core/GlobalState.h"

namespace {

// The attachments and commands of the one console of the process.
struct ConsoleState {
    IDebugConsoleSink* sink = nullptr;
    IDebugConsoleWindow* window = nullptr;
    std::vector<Orvel::Command> commands;
};

// Both statics are initialised on the first call only, so the reset function is registered once
// however often the console is used.
ConsoleState& State() {
    static ConsoleState state;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&DebugConsole::ResetState);
    return state;
}

std::string Wrap(std::string_view open, std::string_view content) {
    std::string text;
    // The 8 is the length of "</color>": a warning of 5 characters takes 15 + 5 + 8 = 28.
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

bool DebugConsole::Heard() {
    return State().window || State().sink || engine::Log::Reaches(engine::LogLevel::Debug);
}

void DebugConsole::Output(std::string_view channel, std::string_view content) {
    const std::string_view tag = channel.empty() ? DefaultChannel : channel;
    // With a window the entry is on screen (and the window mirrors the platform log, so an echo
    // would show twice); without one the platform log keeps the trace.
    if (!State().window && engine::Log::Reaches(engine::LogLevel::Debug)) {
        std::string line;
        // The 3 covers the two brackets and the space: "[Battle] hit" is 6 + 3 + 3 = 12
        // characters.
        line.reserve(tag.size() + content.size() + 3);
        line.append("[").append(tag).append("] ").append(content);
        engine::Log::Write(engine::LogLevel::Debug, line);
    }
    if (IDebugConsoleSink* sink = State().sink) {
        // The sink takes mutable strings, so the entry is copied into a local and passed as a span
        // of one. That span is valid only during the call.
        std::string text(content);
        sink->Print(tag, std::span(&text, 1));
    }
}

void DebugConsole::AddCommand(Orvel::Command command) {
    std::vector<Orvel::Command>& commands = State().commands;
    // Erasing before appending moves a replaced command to the end: with A, B, C, adding A again
    // gives B, C, A. The indexes of later commands shift, so the window is told only after the
    // list is final.
    std::erase_if(commands, [&command](const Orvel::Command& old) { return old.Title() == command.Title(); });
    commands.push_back(std::move(command));
    if (IDebugConsoleWindow* window = State().window) window->CommandsChanged();
}

// This is the live list: AddCommand invalidates references to its elements, so copy a command that
// must outlive such a call.
const std::vector<Orvel::Command>& DebugConsole::Commands() { return State().commands; }

void DebugConsole::ClearCommandsForTests() {
    State().commands.clear();
    if (IDebugConsoleWindow* window = State().window) window->CommandsChanged();
}

void DebugConsole::OpenWindow() {
    if (IDebugConsoleWindow* window = State().window) window->OpenWindow();
}
void DebugConsole::CloseWindow() {
    if (IDebugConsoleWindow* window = State().window) window->CloseWindow();
}
void DebugConsole::OpenBtnShow() {
    if (IDebugConsoleWindow* window = State().window) window->OpenBtnShow();
}
void DebugConsole::OpenBtnHide() {
    if (IDebugConsoleWindow* window = State().window) window->OpenBtnHide();
}

void DebugConsole::SetSink(IDebugConsoleSink* sink) { State().sink = sink; }
// Drops both attachments and the commands in one step; the attached objects are neither destroyed
// nor notified.
void DebugConsole::ResetState() { State() = ConsoleState(); }
IDebugConsoleSink* DebugConsole::Sink() { return State().sink; }
void DebugConsole::SetWindow(IDebugConsoleWindow* window) { State().window = window; }
IDebugConsoleWindow* DebugConsole::Window() { return State().window; }
