/*
 * Builds the scene nodes of one battle, hands the battle its start data and takes the scene down
 * again. Start fills the init data before it registers the two parents, because registering them
 * sets the battle's initialisation going.
 */
#include "app/simulator/SimulatedBattle.h"

#include "config/ConfMonsterDataCache.h"
#include "core/battle/BattleManager.h"
#include "core/effect/EffectExecutor.h"
#include "engine/scene/Node.h"

SimulatedBattle::SimulatedBattle(IBattleDialogs& dialogs) {
    _root = &engine::Node::Create("BattleScene");
    _root->AddComponent<EffectExecutor>();
    _battle = &_root->AddComponent<BattleManager>();
    _battle->SetDialogs(&dialogs);
    _rolePos = &engine::Node::Create("RoleGenPos", _root);
    _monsterPos = &engine::Node::Create("MonsterGenPos", _root);
}

SimulatedBattle::~SimulatedBattle() {
    // The nodes outlive this call until a frame ends, so the battle must let go of the dialogs
    // first.
    _battle->SetDialogs(nullptr);
    if (!_root->IsDestroyed()) engine::Node::Destroy(*_root);
}

void SimulatedBattle::Start(std::shared_ptr<Core::Archive::Archive> archive) {
    BattleInitData& init = _battle->InitData();
    if (archive) {
        const Core::Archive::BattleArchive& saved = archive->_battleArchive;
        // Rebuilds the saved monster at its index, so that MonsterIdIndex below leads to it.
        ConfMonsterDataCache::SetStructByIndex(saved._monsterIdIndex, saved._monsterConfId);
        init.RoleId = saved._roleId;
        init.MonsterIdIndex = saved._monsterIdIndex;
    } else {
        init.RoleId = 1;
        init.MonsterIdIndex = 0;
    }
    init.archive = std::move(archive);
    _battle->RegisterRoleParent(*_rolePos);
    _battle->RegisterMonsterParent(*_monsterPos);
}
