#pragma once
// IDebugConsoleSink: where the log mirror prints the platform log inside the game. The in-game
// debug console implements it; tests use a recording double. Called on the game thread only.

#include <string_view>

class IDebugConsoleSink {
public:
    virtual ~IDebugConsoleSink() = default;

    // Appends one entry to the output channel (tag) named `channel`.
    virtual void Print(std::string_view channel, std::string_view text) = 0;
};
