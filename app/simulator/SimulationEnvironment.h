#pragma once
// The simulator's driver in a running game: the SimulatedPlayer on its own root node, the battle's
// dialogs it answers (SimulatedDialogs) and the advertisements started (the simulated provider, so
// the battle's video offer appears, unless another provider is given). The Runtime with its game
// systems and component types comes from the game's composition root (or the battle core's test
// fixture); the environment lives inside it. One at a time; the destructor removes the player's
// node (at the end of the next frame) and resets the advertisements.

#include <memory>

#include "app/simulator/SimulatedDialogs.h"
#include "services/ad/IADProvider.h"

namespace engine {
class Runtime;
}
class SimulatedPlayer;

class SimulationEnvironment {
public:
    explicit SimulationEnvironment(engine::Runtime& runtime, std::unique_ptr<IADProvider> adProvider = nullptr);
    ~SimulationEnvironment();
    SimulationEnvironment(const SimulationEnvironment&) = delete;
    SimulationEnvironment& operator=(const SimulationEnvironment&) = delete;

    engine::Runtime& Runtime() { return _runtime; }
    SimulatedPlayer& Player() { return *_player; }
    IBattleDialogs& Dialogs() { return *_dialogs; }

private:
    engine::Runtime& _runtime;
    SimulatedPlayer* _player = nullptr;
    std::unique_ptr<SimulatedDialogs> _dialogs;
};
