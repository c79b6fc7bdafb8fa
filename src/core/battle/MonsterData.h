#pragma once
// The data model of the current monster: the record it was made from (a configured row or a
// synthesised one past the end of the table), its hit points and its attack. Owned by its Monster.
// Hit points are 64-bit and never below 0; every assignment raises OnLossHp.

#include <cstdint>
#include <string>

#include "config/ConfigData/Conf_Monster.h"
#include "framework/common/MulticastDelegate.h"

class MonsterData {
public:
    // MaxHp = Hp = conf.m_hp, Atk = conf.m_atk. The record is copied: synthesised records may be
    // replaced in their cache while the monster lives.
    explicit MonsterData(const ConfigData::Conf_Monster_Struct& conf);

    std::int64_t Hp() const { return _hp; }
    // Stores max(value, 0), then raises OnLossHp (also when HP rises or is unchanged).
    void SetHp(std::int64_t value);
    int MaxHp() const { return _maxHp; }
    // The damage of each of its attacks.
    int Atk() const { return _atk; }

    const ConfigData::Conf_Monster_Struct& MonsterConf() const { return _monsterConf; }
    int MonsterId() const { return _monsterConf.id(); }
    std::string MonsterName() const;
    bool IsBoss() const { return _monsterConf.isBoss(); }

    // Hp = MaxHp.
    void Resurrection();

    MulticastDelegate<void()> OnLossHp;

private:
    ConfigData::Conf_Monster_Struct _monsterConf;
    std::int64_t _hp = 0;
    int _maxHp = 0;
    int _atk = 0;
};
