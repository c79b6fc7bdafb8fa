#pragma once
// The in-game debug console's output side: named channels (tags) that the battle, the spin
// result and the effects write their traces to ("Battle", "Damage", …). For now the console's
// window is not built: every entry goes to the registered sink (the window, or a test double),
// and to the platform log at Debug level. Warning and Error wrap the text in the console's
// colour tags exactly as the window shows them. Static; game thread only.

#include <string_view>

#include "framework/common/IDebugConsoleSink.h"

class DebugConsole {
public:
    static constexpr std::string_view DefaultChannel = "Default";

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

    // The console that receives the entries (not owned; null = log only). The window sets itself;
    // tests set a recording double and clear it again.
    static void SetSink(IDebugConsoleSink* sink);
    // No sink (registered with engine::GlobalState when one is set).
    static void ResetState();
    static IDebugConsoleSink* Sink();
};
