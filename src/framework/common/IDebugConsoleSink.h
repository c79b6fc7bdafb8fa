#pragma once
// IDebugConsoleSink: where the log mirror prints the platform log inside the game. The in-game
// debug console implements it; tests use a recording double. Called on the game thread only.

#include <span>
#include <string>
#include <string_view>

class IDebugConsoleSink {
public:
    virtual ~IDebugConsoleSink() = default;

    // Appends the entries, in order, to the output channel (tag) named `channel`. The texts are
    // handed over: the sink may move them out. A flood arrives as one call per channel and frame.
    virtual void Print(std::string_view channel, std::span<std::string> texts) = 0;
};
