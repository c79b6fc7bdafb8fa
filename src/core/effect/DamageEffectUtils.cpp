/*
 * Plays and applies the damage an effect deals to the monster, and offers the clamped arithmetic
 * for adding it up. Strike chains the other steps: pulse, projectile, trace, hit and a closing
 * wait, each awaited so that the damage lands after the animation. The owner decides how the pulse
 * looks and what the trace names, with a rune taking precedence over an item.
 */
#include "core/effect/DamageEffectUtils.h"

#include <limits>

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/BaseEffect.h"
#include "core/rune/BaseRune.h"
#include "debug/DebugConsole.h"
#include "framework/common/CoroutineUtils.h"
#include "framework/common/TextFormat.h"

namespace {

// A separate coroutine because OwnerTrigger returns routines with plain return statements and so
// cannot use co_await itself.
engine::Routine WaitOnly(float seconds) { co_await CoroutineUtils::WaitForSeconds(seconds); }

}  // namespace

engine::Routine DamageEffectUtils::OwnerTrigger(const BaseEffect& effect, float time) {
    IBattlePresentation& presentation = BattleManager::Presentation();
    if (const BaseRune* rune = effect.Rune()) return presentation.RuneTrigger(*rune, time);
    if (const BaseProps* props = effect.Props()) return presentation.PropsTrigger(*props, time);
    // An effect without an owner has nothing to animate but still takes time: the pulse plus its
    // tail, so the steps after it keep their pace.
    return WaitOnly(time + IBattlePresentation::kTriggerTail);
}

void DamageEffectUtils::Trace(std::int64_t damage, const BaseEffect& effect) {
    // Checked first so that no text is built and no item name looked up when nobody listens. An
    // effect without an owner is printed with an empty source.
    if (!DebugConsole::Heard()) return;
    std::string source;
    if (const BaseRune* rune = effect.Rune()) source = TextFormat::Format("({0}, {1})", rune->Pos().x, rune->Pos().y);
    else if (const BaseProps* props = effect.Props()) source = props->Name();
    DebugConsole::Print(kTraceChannel, TextFormat::Format("附加伤害{0}由以下符文提供:{1}", damage, source));
}

void DamageEffectUtils::DealDamage(std::int64_t damage) {
    if (BattleManager* battle = BattleManager::Ins()) battle->MonsterGetDamage(damage);
}

engine::Routine DamageEffectUtils::Strike(BaseEffect& effect, std::int64_t damage, float finalWait) {
    co_await OwnerTrigger(effect);
    // The frame holds only a reference to the effect, and it is used again after each of the first
    // two waits.
    co_await effect.BasicEffectAnim(effect.Source());
    Trace(damage, effect);
    DealDamage(damage);
    co_await CoroutineUtils::WaitForSeconds(finalWait);
}

std::int64_t DamageEffectUtils::SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (!__builtin_add_overflow(a, b, &result)) return result;
    // A sum overflows only when both operands have the same sign, so the sign of b alone picks the
    // limit: the maximum plus 1 stays at the maximum.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t DamageEffectUtils::SaturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    // Equal signs overflow upwards, different signs downwards: the minimum times -1 gives the
    // maximum, the maximum times -2 the minimum. A zero factor never gets here.
    return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
