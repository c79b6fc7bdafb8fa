#pragma once
// One battle's scene objects, built the way the battle scene builds them: a root holding the
// EffectExecutor and the BattleManager, and the two parents the battle layer registers for the
// role and the monster. Start() sets the start data (a new battle, or a save to resume — the
// monster of the saved position is rebuilt from its saved source row first) and registers the
// parents, which runs BattleManager::Init. The destructor destroys the scene (at the end of the
// next frame).

#include <memory>

#include "core/archive/Archive.h"

namespace engine {
class Node;
}
class BattleManager;
class IBattleDialogs;

class SimulatedBattle {
public:
    // The battle asks the player through `dialogs`, which must outlive it.
    explicit SimulatedBattle(IBattleDialogs& dialogs);
    ~SimulatedBattle();
    SimulatedBattle(const SimulatedBattle&) = delete;
    SimulatedBattle& operator=(const SimulatedBattle&) = delete;

    // `archive` null: a new battle (role 1, first monster).
    void Start(std::shared_ptr<Core::Archive::Archive> archive);

    BattleManager& Battle() const { return *_battle; }
    engine::Node& Root() const { return *_root; }

private:
    engine::Node* _root = nullptr;
    engine::Node* _rolePos = nullptr;
    engine::Node* _monsterPos = nullptr;
    BattleManager* _battle = nullptr;
};
