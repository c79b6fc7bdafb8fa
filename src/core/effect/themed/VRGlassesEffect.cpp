/*
 * Starts a burst at the owner's cell without waiting; without a rune it does nothing.
 */
#include "core/effect/themed/VRGlassesEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/rune/BaseRune.h"

engine::Routine VRGlassesSpecialEffect::EffectAnim() {
    if (const BaseRune* tool = Rune()) BattleManager::Presentation().VRGlassesBurst(tool->Pos());
    co_return;
}
