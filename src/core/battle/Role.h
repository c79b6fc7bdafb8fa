#pragma once
// The player's character in battle: a BaseActor carrying its RoleData. It attacks when the battle
// enters RoleAttack, with the damage of the latest spin, and reports its hit to
// BattleManager::MonsterGetDamage; it takes the monster's hits through its role buffs.
// Created by BattleManager::CreateRole; lives for the whole battle.

#include <cstdint>
#include <memory>

#include "core/archive/ActorArchive.h"
#include "core/battle/BaseActor.h"
#include "core/battle/RoleData.h"

class BattleStateChangedEve;
class Monster;

class Role : public BaseActor {
public:
    Role();
    ~Role() override;

    // Null until the battle gives the role its data.
    RoleData* Data() const { return _data.get(); }
    // Also sets ActorId = RoleId.
    void SetData(std::unique_ptr<RoleData> data);

    // The damage of the attack in progress.
    std::int64_t CurrentAttackDamage() const { return currentAttackDamage; }

    // Attacks with `damage`.
    void Attack(std::int64_t damage);
    // The hit: a killing blow on a boss vibrates the device first; then the damage goes to the
    // monster (BattleManager::MonsterGetDamage with this role).
    void OnAnimAttack() override;

    // A monster's hit: passes through the role buffs in order, then lowers HP (death at 0).
    void GetDamage(std::int32_t damage, ::Monster* monster);

    // IsDie = false, ResurrectionAnim, HP back to the level's maximum.
    void Resurrection() override;

    // Base record plus level, HP and every role buff in order.
    Core::Archive::ActorArchive CreateArchive() const override;
    // IsDie, level and HP (max HP from the level).
    void ApplyArchive(const Core::Archive::ActorArchive& archive) override;
    // Rebuilds the saved role buffs, each with its source effect found again by uid (rune, else
    // prop) and effect id; a missing source gives a buff without source. Run after every rune and
    // prop exists.
    void ApplyArchiveBuff(const Core::Archive::ActorArchive& archive);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBattleStateChanged(const BattleStateChangedEve* e);
    void OnRoleUpgrade();

    std::unique_ptr<RoleData> _data;
    std::int64_t currentAttackDamage = 0;
};
