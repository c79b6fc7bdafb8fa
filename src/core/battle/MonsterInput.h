#pragma once
// The monster's "player": a component on the monster's object that starts the monster's attack
// as soon as the battle enters MonsterRound (the monster always attacks; there is no choice).

#include "engine/scene/Component.h"

class BattleStateChangedEve;

class MonsterInput : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBattleStateChanged(const BattleStateChangedEve* e);
};
