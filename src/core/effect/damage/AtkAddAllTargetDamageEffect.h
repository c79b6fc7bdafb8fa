#pragma once
// AtkAddAllTargetDamageEffect (type 997): while its rune is on the machine, the rune's extra
// attack is the sum of the current damage of its targets (matching runes in range and group, not
// itself), kept in one AddDamageBuff that follows every change: a rune placed, replaced or removed
// anywhere, and every buff change of a target. Its DISAPPEAR removes the buff again.
//
// Listens to AddOrReplaceRuneEve and to each target's OnBuffChanged from its APPEAR (or
// ApplyArchive). A recomputation that would start again inside itself (two such runes targeting
// each other) is skipped, so such pairs settle instead of recursing without end.
// Params: p[0], p[1] target filter.

#include <memory>
#include <vector>

#include "core/effect/BaseEffect.h"

class AddDamageBuff;
class AddOrReplaceRuneEve;

class AtkAddAllTargetDamageEffect final : public BaseEffect {
public:
    explicit AtkAddAllTargetDamageEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~AtkAddAllTargetDamageEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

    // The buff it keeps on its rune, or null.
    const AddDamageBuff* KeptBuff() const { return _addDamageBuff; }

private:
    // Sums the targets' damage into the kept buff and re-subscribes to the targets.
    void CalBuff();
    void Listen(bool listen);
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);
    void OnTargetBuffChanged();
    void UnwatchTargets();

    AddDamageBuff* _addDamageBuff = nullptr;
    std::vector<std::weak_ptr<BaseRune>> _watchedTargets;
    bool _listening = false;
    bool _calculating = false;
};
