#pragma once
// TargetRuneEffectProbabilityAddByTargetCountEffect (type 993): while its rune is on the machine,
// every rune in its range that passes its filter (the owning rune too) has its trigger probability
// raised by N × p[2], N being the number of such runes now. One ChangeEffectProbabilityBuff per
// rune, kept in _buffDic and re-valued whenever a rune is placed, replaced or removed (a notice
// not about its own rune); a rune that stops being a target keeps its last value until the
// owning rune leaves, which takes every buff back.
//
// Saved: _intPar = the uid of every rune in _buffDic that is still on the machine (one that left
// never returns); on load each is matched with its buff again ("未找到?????" for one that cannot
// be). Params: p[0], p[1] filter; p[2] percent per target.

#include <memory>
#include <utility>
#include <vector>

#include "core/effect/BaseEffect.h"

class AddOrReplaceRuneEve;
class ChangeEffectProbabilityBuff;

class TargetRuneEffectProbabilityAddByTargetCountEffect final : public BaseEffect {
public:
    explicit TargetRuneEffectProbabilityAddByTargetCountEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~TargetRuneEffectProbabilityAddByTargetCountEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void FillArchive(Core::Archive::EffectArchive& archive) const override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

private:
    struct Given {
        std::weak_ptr<BaseRune> rune;
        ChangeEffectProbabilityBuff* buff;
    };

    void Recompute();
    Given* FindGiven(const BaseRune& rune);
    void Listen(bool listen);
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);

    std::vector<Given> _buffDic;
    bool _listening = false;
};
