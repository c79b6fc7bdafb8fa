#include "core/effect/DamageEffectUtils.h"

#include <limits>

#include "core/battle/BattleManager.h"
#include "core/battle/props/BaseProps.h"
#include "core/battle/props/PropsAnimUtils.h"
#include "core/battle/props/PropsMono.h"
#include "core/effect/BaseEffect.h"
#include "core/rune/BaseRune.h"
#include "debug/DebugConsole.h"
#include "framework/common/CoroutineUtils.h"
#include "framework/common/TextFormat.h"
#include "screens/rune/RuneAnimUtils.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"

engine::Routine DamageEffectUtils::OwnerTrigger(const BaseEffect& effect, float time) {
    if (BaseRune* rune = effect.Rune()) return RuneAnimUtils::EffectTrigger(rune, time);
    return PropsAnimUtils::EffectTrigger(effect.Props(), time);
}

engine::Weak<engine::Node> DamageEffectUtils::RuneView(const BaseRune& rune) {
    const RuneMonoPlatform* views = RuneMonoPlatform::Current();
    RuneMono* view = views != nullptr ? views->Item(rune.Pos()) : nullptr;
    return view != nullptr ? engine::Weak<engine::Node>(&view->GetNode()) : engine::Weak<engine::Node>();
}

engine::Weak<engine::Node> DamageEffectUtils::PropsView(const BaseProps& props) {
    if (!BattleManager::HasIns()) return {};
    PropsMono* view = BattleManager::Ins()->FindPropsMono(props);
    return view != nullptr ? engine::Weak<engine::Node>(&view->GetNode()) : engine::Weak<engine::Node>();
}

engine::Weak<engine::Node> DamageEffectUtils::OwnerView(const BaseEffect& effect) {
    if (const BaseRune* rune = effect.Rune()) return RuneView(*rune);
    if (const BaseProps* props = effect.Props()) return PropsView(*props);
    return {};
}

void DamageEffectUtils::Trace(std::int64_t damage, const BaseEffect& effect) {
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
    co_await effect.BasicEffectAnim(OwnerView(effect));
    Trace(damage, effect);
    DealDamage(damage);
    co_await CoroutineUtils::WaitForSeconds(finalWait);
}

std::int64_t DamageEffectUtils::SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (!__builtin_add_overflow(a, b, &result)) return result;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t DamageEffectUtils::SaturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
