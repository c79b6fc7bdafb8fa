#pragma once
// GlobalState: the one list of the process-wide state — singletons, loaded tables, derived caches,
// static facades, counters. Each piece registers its reset function here the first time it is
// used (a function-local static, never a static constructor); ResetAll() runs them all and puts
// the process back as it was before any of it was used. The composition root calls it when a
// game ends; tests call it before and after each case, so no fixture keeps a list of its own.
//
//     Cache& State() {
//         static Cache state;
//         [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&ResetState);
//         return state;
//     }
//
// Registrations last for the whole process; resets run newest first (later state may refer to
// earlier) and must be safe on state that is already fresh. Game thread only.

namespace engine {

class GlobalState {
public:
    using ResetFunction = void (*)();

    // Adds `reset` to the list (once; a second registration of the same function is ignored).
    // Answers true, for use in a static initialiser.
    static bool Register(ResetFunction reset);
    // Runs every registered reset, newest first.
    static void ResetAll();
};

}  // namespace engine
