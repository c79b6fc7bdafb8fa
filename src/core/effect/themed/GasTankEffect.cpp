/*
 * Starts the burst and completes at once, because the presentation call is not awaited.
 */
#include "core/effect/themed/GasTankEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"

engine::Routine GasTankSpecialEffect::EffectAnimBeforeDestroyTarget() {
    BattleManager::Presentation().GasTankBurst(*Rune());
    co_return;
}
