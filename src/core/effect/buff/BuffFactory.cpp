/*
 * Maps a saved class name to a function that builds that buff. The table is fixed at compile time
 * and GetBuff searches it from the front.
 */
#include "core/effect/buff/BuffFactory.h"

#include <array>

#include "core/effect/buff/AddDamageBuff.h"
#include "core/effect/buff/ChangeChangeIdentityTargetBuff.h"
#include "core/effect/buff/ChangeEffectContinuousTriggerProbabilityBuff.h"
#include "core/effect/buff/ChangeEffectProbabilityBuff.h"
#include "core/effect/buff/ChangeEffectRoundCountBuff.h"
#include "core/effect/buff/ChangeRuneColorBuff.h"
#include "core/effect/buff/EmissionBulletAdditionalBuff.h"
#include "core/effect/buff/InvalidateTheEffectIdBuff.h"
#include "core/effect/buff/MultiplyDamageBuff.h"
#include "framework/common/Logger.h"

namespace {

// Only the rune and the effect are passed, so a listed class needs defaults for its other
// constructor parameters.
template <class T>
std::unique_ptr<BaseBuff> Make(BaseRune& rune, BaseEffect* effect) {
    return std::make_unique<T>(rune, effect);
}

template <class T>
constexpr BuffFactory::Entry EntryOf() {
    return {T::kClassName, &Make<T>};
}

// A new rune buff class must be added here, or GetBuff returns null for its saved records.
constexpr std::array kClasses{
    EntryOf<AddDamageBuff>(),
    EntryOf<MultiplyDamageBuff>(),
    EntryOf<ChangeEffectProbabilityBuff>(),
    EntryOf<ChangeEffectContinuousTriggerProbabilityBuff>(),
    EntryOf<ChangeEffectRoundCountBuff>(),
    EntryOf<ChangeRuneColorBuff>(),
    EntryOf<EmissionBulletAdditionalBuff>(),
    EntryOf<InvalidateTheEffectIdBuff>(),
    EntryOf<ChangeChangeIdentityTargetBuff>(),
};

}  // namespace

std::unique_ptr<BaseBuff> BuffFactory::GetBuff(std::string_view id, BaseRune& rune, BaseEffect* effect) {
    for (const Entry& entry : kClasses) {
        // The match is exact, and the name is the same kClassName that the buff's ClassName()
        // writes to the save.
        if (entry.name == id) return entry.create(rune, effect);
    }
    Logger::Error("未知的Buff类型: " + std::string(id));
    return nullptr;
}

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const BuffFactory::Entry> BuffFactory::ListClasses() { return kClasses; }
