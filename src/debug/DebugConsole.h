#pragma once
// DebugConsole: the in-game debug console as the rest of the game sees it — output channels
// (tags) that the battle, the spin result and the effects write their traces to ("Battle",
// "Damage", …), and the commands that the launcher and the battle register for testers. No UI
// types here: the window (DebugConsoleWindow) attaches itself as the sink of every entry and as
// the window the open / close calls reach; without a window (the core's tests, the simulator)
// entries go to the sink and to the platform log at Debug level, and the commands are only kept.
// Static; game thread only.
//
// Commands are kept here, in registration order, for the whole run; a command registered under
// a title that exists replaces it, so a new battle re-binds its commands to itself.

#include <string_view>
#include <vector>

#include "debug/Command.h"
#include "debug/IDebugConsoleWindow.h"
#include "framework/common/IDebugConsoleSink.h"

class DebugConsole {
public:
    static constexpr std::string_view DefaultChannel = "Default";

    // ---- Output ----------------------------------------------------------------------------
    static void Print(std::string_view content);
    static void Print(std::string_view channel, std::string_view content);
    // "<color=#faff00>" … "</color>"
    static void Warning(std::string_view content);
    static void Warning(std::string_view channel, std::string_view content);
    // "<color=#fa0000>" … "</color>"
    static void Error(std::string_view content);
    static void Error(std::string_view channel, std::string_view content);

    // Every entry ends here: an empty channel becomes DefaultChannel.
    static void Output(std::string_view channel, std::string_view content);
    // Whether an entry printed now reaches anything (a window, a sink or the platform log), so a
    // trace that costs time to build can be skipped when it would be dropped.
    static bool Heard();

    // ---- Commands --------------------------------------------------------------------------
    // Removes every command titled command.Title(), appends `command` and lets the window
    // rebuild its list.
    static void AddCommand(Orvel::Command command);
    static const std::vector<Orvel::Command>& Commands();
    // Forgets every command. Tests only.
    static void ClearCommandsForTests();

    // ---- Window (nothing without a window) ---------------------------------------------------
    static void OpenWindow();
    static void CloseWindow();
    static void OpenBtnShow();
    static void OpenBtnHide();

    // ---- Attachments (not owned; null detaches) ----------------------------------------------
    // Receives every entry. The window sets itself; tests set a recording double and clear it.
    static void SetSink(IDebugConsoleSink* sink);
    // No sink, no window, no commands (registered with engine::GlobalState at first use).
    static void ResetState();
    static IDebugConsoleSink* Sink();
    static void SetWindow(IDebugConsoleWindow* window);
    static IDebugConsoleWindow* Window();
};
