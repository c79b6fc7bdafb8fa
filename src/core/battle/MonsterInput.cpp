/*
 * Listens for battle state changes while enabled and answers a change to MonsterRound by telling
 * the battle manager to start the monster's attack; other states are ignored, and without a
 * manager nothing happens.
 */
#include "core/battle/MonsterInput.h"

#include "core/battle/BattleManager.h"
#include "core/battle/BattleStateEnum.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using Orvel::Event::EventManager;

void MonsterInput::OnEnable() {
    EventManager::AddListener<BattleStateChangedEve>(this, &MonsterInput::OnBattleStateChanged);
}

void MonsterInput::OnDisable() {
    EventManager::RemoveListener<BattleStateChangedEve>(this, &MonsterInput::OnBattleStateChanged);
}

void MonsterInput::OnBattleStateChanged(const BattleStateChangedEve* e) {
    if (!e || e->To() != BattleStateEnum::MonsterRound) return;
    if (BattleManager* battle = BattleManager::Ins()) battle->MonsterAttack();
}
