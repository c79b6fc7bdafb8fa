#pragma once
// GlobalState: the one list of the process-wide state the game keeps — singletons, loaded tables,
// derived caches, static facades. Each registers its reset function here the first time it comes
// into being (never from a static constructor), and ResetAll() puts the whole process back as it
// was at start: the composition root calls it when a game ends, tests call it between cases. No
// fixture keeps a list of its own.
//
// Resets run in the reverse order of registration (later state may refer to earlier). A reset
// must leave its state as before first use; it may register again on next use. Game thread only.

#include <functional>
#include <string_view>

class GlobalState {
public:
    // Registers `reset` under `name` (for diagnostics); a name already registered is kept once.
    static void Register(std::string_view name, std::function<void()> reset);
    // Runs every registered reset, newest first, and forgets them.
    static void ResetAll();
    // How many resets are registered (tests).
    static int RegisteredCount();
};
