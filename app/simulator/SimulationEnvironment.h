#pragma once
// Everything a headless battle needs around it, built the way the game's start-up builds it:
// the fixed-step Runtime with tweens, the managers' node (Timer, SoundMagr on the engine's audio
// backend — the null one unless another is installed), the component types of the engine, the
// clip players, the UI framework and the battle, the advertisements (simulated provider, so the
// battle's video offer appears), and the SimulatedPlayer with the stand-in dialog views
// (SimulatedDialogView) whose templates are written to a private folder placed first among the
// asset roots. One environment per process at a time; the destructor takes it all down again
// (UI manager and advertisements reset, nodes destroyed, the folder removed).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/ad/IADProvider.h"

namespace engine {
class Runtime;
}
class SimulatedPlayer;

class SimulationEnvironment {
public:
    // `assetRoots`: the game's asset roots (the dialog folder is put before them). `adProvider`
    // replaces the simulated advertising provider (tests).
    static std::unique_ptr<SimulationEnvironment> Create(const std::vector<std::filesystem::path>& assetRoots, std::string& error,
                                                         std::unique_ptr<IADProvider> adProvider = nullptr);
    ~SimulationEnvironment();
    SimulationEnvironment(const SimulationEnvironment&) = delete;
    SimulationEnvironment& operator=(const SimulationEnvironment&) = delete;

    engine::Runtime& Runtime() { return *_runtime; }
    SimulatedPlayer& Player() { return *_player; }

private:
    SimulationEnvironment() = default;

    std::filesystem::path _dialogFolder;
    std::vector<std::filesystem::path> _previousRoots;
    std::unique_ptr<engine::Runtime> _runtime;
    SimulatedPlayer* _player = nullptr;
};
