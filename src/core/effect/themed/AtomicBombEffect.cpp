/*
 * Starts the burst without awaiting it; the bare co_return makes this hook a coroutine.
 */
#include "core/effect/themed/AtomicBombEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"

engine::Routine AtomicBombSpecialEffect::EffectAnimBeforeDestroyTarget() {
    BattleManager::Presentation().AtomicBombBurst(*Rune());
    co_return;
}
