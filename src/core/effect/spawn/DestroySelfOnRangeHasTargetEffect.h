#pragma once
// DestroySelfOnRangeHasTargetEffect (type 12): the owning rune destroys itself as soon as a rune
// passing its filter lies in its range (its own rune counts when it passes the filter). Configured
// APPEAR it tests at placement and again whenever a rune is placed or replaced elsewhere (that test
// runs beside the executor, not as a queued effect); configured ROUND_BEGIN it tests at each round
// begin. Needs an owning rune. Params: p[0], p[1] filter.

#include "core/effect/BaseEffect.h"

class AddOrReplaceRuneEve;

class DestroySelfOnRangeHasTargetEffect final : public BaseEffect {
public:
    explicit DestroySelfOnRangeHasTargetEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~DestroySelfOnRangeHasTargetEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void OnBeginRoleRound() override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

private:
    // Finds the first matching rune in range; pulses, removes the owning rune, waits. Ends the
    // effect's turn unless `immediate`.
    engine::Routine TryDestroySelf(std::shared_ptr<BaseEffect> keepAlive, bool immediate);
    void Listen(bool listen);
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);

    bool _listening = false;
};
