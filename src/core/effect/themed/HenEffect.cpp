/*
 * Both hooks await the egg burst, so the base sequence places the rune or adds attack afterwards.
 */
#include "core/effect/themed/HenEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"

engine::Routine HenSpecialEffect::AddBuffAnim() { co_await BattleManager::Presentation().HenEggBurst(*Rune()); }

engine::Routine HenSpecialEffect::AddRuneAnim(const BaseRune&) { co_await BattleManager::Presentation().HenEggBurst(*Rune()); }
