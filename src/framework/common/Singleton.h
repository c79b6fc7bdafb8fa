#pragma once
// Singleton<T>: base of the plain program-wide objects the game reaches by class (GuideMagr,
// ADManager, …): `class GuideMagr : public Singleton<GuideMagr>`. The instance is made with T's
// public default constructor on the first call of Ins() and lives until the end of the program.
// Game thread only.

#include <memory>

#include "engine/core/GlobalState.h"

template <class T>
class Singleton {
public:
    // The instance, created on first use; never null.
    static T& Ins() {
        if (!_instance) {
            engine::GlobalState::Register(&ResetState);
            _instance = std::make_unique<T>();
        }
        return *_instance;
    }

    // Whether the instance exists, without creating it.
    static bool HasIns() { return _instance != nullptr; }

    // Destroys the instance; the next Ins() makes a fresh one (registered with GlobalState).
    static void ResetState() { _instance.reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    inline static std::unique_ptr<T> _instance;
};
