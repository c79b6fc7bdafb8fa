#pragma once
// HaveOtherRuneCantRandomSelfEffect (type 999): the owning rune can be picked by a spin only while
// no rune of another kind (configuration id) is on the machine; otherwise it is on the spin's
// ignore list. Refreshed whenever a rune is placed, replaced or removed (not its own rune); the
// ignore list is saved with the platform, a load only listens again. Needs an owning rune.

#include "core/effect/BaseEffect.h"

class AddOrReplaceRuneEve;

class HaveOtherRuneCantRandomSelfEffect final : public BaseEffect {
public:
    explicit HaveOtherRuneCantRandomSelfEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~HaveOtherRuneCantRandomSelfEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

private:
    void Refresh();
    void Listen(bool listen);
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);

    bool _listening = false;
};
