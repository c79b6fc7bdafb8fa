#include "app/simulator/SimulationEnvironment.h"

#include <atomic>
#include <system_error>

#include <unistd.h>

#include "app/simulator/SimulatedDialogView.h"
#include "app/simulator/SimulatedPlayer.h"
#include "core/battle/BattleComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundMagr.h"
#include "framework/timer/Timer.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiFrameworkComponents.h"
#include "services/ad/ADManager.h"

namespace {

std::filesystem::path MakeDialogFolder(std::error_code& ec) {
    static std::atomic<int> counter{0};
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    folder /= "runereel-sim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace

std::unique_ptr<SimulationEnvironment> SimulationEnvironment::Create(const std::vector<std::filesystem::path>& assetRoots,
                                                                     std::string& error, std::unique_ptr<IADProvider> adProvider) {
    std::unique_ptr<SimulationEnvironment> env(new SimulationEnvironment());
    std::error_code ec;
    env->_dialogFolder = MakeDialogFolder(ec);
    if (ec) {
        error = "cannot create the simulator's view folder: " + ec.message();
        return nullptr;
    }
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
    engine::RegisterAnimComponents(registry);
    Orvel::UIFramework::RegisterUiFrameworkComponents(registry);
    RegisterBattleComponents(registry);
    if (!SimulatedDialogs::Install(registry, env->_dialogFolder.string(), error)) return nullptr;

    env->_previousRoots = engine::Assets::Roots();
    std::vector<std::filesystem::path> roots{env->_dialogFolder};
    roots.insert(roots.end(), assetRoots.begin(), assetRoots.end());
    engine::Assets::SetRoots(std::move(roots));

    env->_runtime = std::make_unique<engine::Runtime>();
    engine::Tweens::Install(*env->_runtime);
    engine::Node& managers = engine::Node::Create("GameManagers");
    managers.AddComponent<GameTimer::Timer>();
    managers.AddComponent<SoundMagr>();
    engine::Node& playerNode = engine::Node::Create(SimulatedPlayer::NodeName);
    env->_player = &playerNode.AddComponent<SimulatedPlayer>();
    if (adProvider) ADManager::Ins().SetProvider(std::move(adProvider));
    ADManager::Ins().Init();
    return env;
}

SimulationEnvironment::~SimulationEnvironment() {
    ADManager::ResetForTests();
    Orvel::UIFramework::UIManager::ResetForTests();
    _runtime.reset();
    GameTimer::Timer::ResetForTests();
    if (!_previousRoots.empty() || !engine::Assets::Roots().empty()) engine::Assets::SetRoots(_previousRoots);
    std::error_code ec;
    if (!_dialogFolder.empty()) std::filesystem::remove_all(_dialogFolder, ec);
}
