/*
 * Creates the player's node first, since the dialogs are built on the player, then starts the
 * advertisements; teardown resets those before it destroys the node.
 */
#include "app/simulator/SimulationEnvironment.h"

#include "app/simulator/SimulatedPlayer.h"
#include "engine/scene/Node.h"
#include "services/ad/ADManager.h"

SimulationEnvironment::SimulationEnvironment(engine::Runtime& runtime, std::unique_ptr<IADProvider> adProvider) : _runtime(runtime) {
    engine::Node& playerNode = engine::Node::Create(SimulatedPlayer::NodeName);
    _player = &playerNode.AddComponent<SimulatedPlayer>();
    _dialogs = std::make_unique<SimulatedDialogs>(*_player);
    // Goes in ahead of Init, and only when given: a null argument leaves the manager's provider
    // untouched.
    if (adProvider) ADManager::Ins().SetProvider(std::move(adProvider));
    ADManager::Ins().Init();
}

SimulationEnvironment::~SimulationEnvironment() {
    ADManager::ResetState();
    if (!_player->GetNode().IsDestroyed()) engine::Node::Destroy(_player->GetNode());
}
