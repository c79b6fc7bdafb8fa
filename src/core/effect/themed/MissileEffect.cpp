/*
 * Awaits the shot, so this hook completes only when the missile presentation does.
 */
#include "core/effect/themed/MissileEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"

engine::Routine MissileSpecialEffect::EffectAnimAfterDestroyTarget() {
    co_await BattleManager::Presentation().MissileShot(*Rune());
}
