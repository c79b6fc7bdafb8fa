#pragma once
// DamageEffectUtils: the pieces every effect that hurts the monster shares — the owner's trigger
// pulse (rune cell or item view), the "Damage" trace on the
// debug console, the hit itself through BattleManager::MonsterGetDamage, the common strike
// sequence, and saturating 64-bit arithmetic for damage sums. Step sequences are meant to run on
// the effect executor; without a screen they keep their waits. Stateless, game thread only.

#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"

namespace engine {
class Node;
}
class BaseEffect;
class BaseProps;
class BaseRune;

class DamageEffectUtils {
public:
    static constexpr float kTriggerTime = 0.6f;
    // Wait after a hit (also covers the disappear animations of removed runes).
    static constexpr float kAfterStrikeWait = 0.4f;
    static constexpr const char* kTraceChannel = "Damage";

    // The owner's trigger pulse: the rune's cell for a rune's effect, the item's view for an
    // item's (IBattlePresentation).
    static engine::Routine OwnerTrigger(const BaseEffect& effect, float time = kTriggerTime);

    // "附加伤害{damage}由以下符文提供:{source}" on channel "Damage"; the source is the owning
    // rune's cell "(x, y)" or the owning item's name.
    static void Trace(std::int64_t damage, const BaseEffect& effect);

    // Damage to the current monster from an effect (no role); ignored without a battle.
    static void DealDamage(std::int64_t damage);

    // Owner trigger, projectile from the owner's view, trace, hit, then `finalWait` seconds.
    // Does not finish the effect: the caller does after awaiting it, from a sequence that keeps
    // the effect alive.
    static engine::Routine Strike(BaseEffect& effect, std::int64_t damage, float finalWait);

    // 64-bit sum and product that stick at the limits instead of wrapping.
    static std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
    static std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b);
};
