/*
 * Passes the effect's rune to the battle presentation's water shot and awaits it.
 */
#include "core/effect/themed/WaterGunEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"

engine::Routine WaterGunSpecialEffect::EffectAnimAfterDestroyTarget() {
    co_await BattleManager::Presentation().WaterGunShot(*Rune());
}
