#pragma once
// AddRuneRandomPosOnTargetRuneDestroyEffect (type 975): while its owner (rune or item) is on the
// machine or held, every rune passing its filter that leaves a cell (removed or replaced, anywhere
// on the machine) brings p[2] attempts, each with a chance of p[3] %, to put a new rune (p[4] id
// type, p[5] id) on a random empty cell. The notice handler does not wait: the owner's pulse runs
// beside it and the new runes' presentation and effects queue in the executor.
// Params: p[0], p[1] filter; p[2] attempts; p[3] chance; p[4], p[5] rune to create.

#include "core/effect/BaseEffect.h"

class AddOrReplaceRuneEve;

class AddRuneRandomPosOnTargetRuneDestroyEffect final : public BaseEffect {
public:
    explicit AddRuneRandomPosOnTargetRuneDestroyEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~AddRuneRandomPosOnTargetRuneDestroyEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

private:
    void Listen(bool listen);
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);

    bool _listening = false;
};
