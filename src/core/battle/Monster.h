#pragma once
// The current enemy: a BaseActor carrying its MonsterData. It attacks when the battle enters
// MonsterAttack (its hit is the role's GetDamage with the monster's Atk) and takes the role's and
// the effects' damage. Created by BattleManager::CreateMonster and destroyed when the next role
// round begins after its death.

#include <cstdint>
#include <memory>

#include "core/archive/ActorArchive.h"
#include "core/battle/BaseActor.h"
#include "core/battle/MonsterData.h"

class BattleStateChangedEve;

class Monster : public BaseActor {
public:
    Monster();
    ~Monster() override;

    // Null until the battle gives the monster its data.
    MonsterData* Data() const { return _data.get(); }
    // Also sets ActorId = the record's id.
    void SetData(std::unique_ptr<MonsterData> data);

    // Seconds of the entrance animation (the template value here).
    virtual float ComeInAnimTime() const { return comeInAnimTime; }
    virtual void SetComeInAnimTime(float value) { comeInAnimTime = value; }

    void Attack();
    // The hit: the role takes Atk.
    void OnAnimAttack() override;
    // Plays the hurt sound for damage > 0, shows the number while alive, lowers HP (death when the
    // damage reaches HP).
    void GetDamage(std::int64_t damage);

    // IsDie = false, ResurrectionAnim, HP = MaxHp.
    void Resurrection() override;

    // Base record plus HP (level 0, no buff list).
    Core::Archive::ActorArchive CreateArchive() const override;
    void ApplyArchive(const Core::Archive::ActorArchive& archive) override;

    // Template properties: the base ones and comeInAnimTime.
    void ReadProperties(engine::PropertyReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    float comeInAnimTime = 0;

private:
    void OnBattleStateChanged(const BattleStateChangedEve* e);

    std::unique_ptr<MonsterData> _data;
};
