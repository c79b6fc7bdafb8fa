/*
 * Delegates to ConfMonsterDataCache, whose second argument receives the source row id.
 */
#include "core/battle/BattleInitData.h"

#include "config/ConfMonsterDataCache.h"

const ConfigData::Conf_Monster_Struct* BattleInitData::MonsterConf() {
    return ConfMonsterDataCache::GetStructByIndex(MonsterIdIndex, MonsterConfOriginId);
}
