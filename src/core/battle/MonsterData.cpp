/*
 * Routes construction and revival through SetHp, so that the floor of 0 and the OnLossHp
 * notification apply to them as to damage.
 */
#include "core/battle/MonsterData.h"

#include <algorithm>

#include "config/LanguageMagr.h"

MonsterData::MonsterData(const ConfigData::Conf_Monster_Struct& conf)
    : _monsterConf(conf), _maxHp(conf.hp()), _atk(conf.atk()) {
    SetHp(conf.hp());
}

void MonsterData::SetHp(std::int64_t value) {
    _hp = std::max<std::int64_t>(value, 0);
    OnLossHp.Invoke();
}

std::string MonsterData::MonsterName() const { return LanguageMagr::Id2Text(_monsterConf.name()); }

void MonsterData::Resurrection() { SetHp(_maxHp); }
