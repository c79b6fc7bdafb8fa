#pragma once
// The data model of the player's character: role id, level, hit points and the role buffs that
// filter incoming damage. Owned by its Role; it owns its buffs. Hit points are 64-bit and never
// below 0; every assignment raises OnLossHp (the HP bar listens).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/common/MulticastDelegate.h"

class BaseEffect;
class BaseRoleBuff;
namespace Core::Archive {
struct ActorArchive;
}

class RoleData {
public:
    // Lv 1, MaxHp from the role's level table, Hp = MaxHp, no buffs.
    explicit RoleData(int roleId);
    ~RoleData();
    RoleData(const RoleData&) = delete;
    RoleData& operator=(const RoleData&) = delete;

    int RoleId() const { return _roleId; }
    int Lv() const { return _lv; }
    std::int64_t Hp() const { return _hp; }
    // Stores max(value, 0), then raises OnLossHp (also when HP rises or is unchanged).
    void SetHp(std::int64_t value);
    int MaxHp() const { return _maxHp; }
    std::string RoleName() const;

    // Lv + 1, MaxHp of the new level, HP refilled (a level-up also revives a role at 0 HP).
    void Upgrade();
    // MaxHp of the current level, HP refilled.
    void Resurrection();
    // Lv and Hp from the save (Hp at most MaxHp), MaxHp recomputed from the level.
    void ApplyArchive(const Core::Archive::ActorArchive& archive);

    // ---- Buffs (in order of adding) ----------------------------------------------------------------
    const std::vector<std::unique_ptr<BaseRoleBuff>>& BuffList() const { return _buffList; }
    // Appends, then buff.OnAdd().
    void AddBuff(std::unique_ptr<BaseRoleBuff> buff);
    // Appends a buff rebuilt from a save (OnAdd is not run again).
    void AddLoadedBuff(std::unique_ptr<BaseRoleBuff> buff);
    // buff.OnRemove(), then removes and destroys it. Nothing for a buff the role does not carry.
    void RemoveBuff(BaseRoleBuff& buff);
    // Removes every buff made by `source`, walking from the last to the first; returns how many.
    int RemoveBuffsBySource(const BaseEffect& source);
    // Dispose() on every buff (battle end); the list is kept.
    void Dispose();

    MulticastDelegate<void()> OnLossHp;

private:
    int _roleId = 0;
    int _lv = 1;
    std::int64_t _hp = 0;
    int _maxHp = 0;
    std::vector<std::unique_ptr<BaseRoleBuff>> _buffList;
};
