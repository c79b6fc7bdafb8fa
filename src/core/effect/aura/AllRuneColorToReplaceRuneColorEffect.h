#pragma once
// AllRuneColorToReplaceRuneColorEffect (type 998), a tool rune's effect configured USE: used on a
// cell, the tool takes the colour c of the rune there, gives c (ChangeRuneColorBuff) to itself and
// to every other rune in its range and group, and takes the cell, replacing that rune. From then
// on it is an aura: a rune arriving in range and group gets the tool's current colour, a rune
// leaving loses it (back to its configured colour), and when the tool leaves every rune does.
//
// Priority p[0] orders it in the executor and is its listener priority. EffectAnim is the step
// sequence played before the colours change (empty here; VR glasses replace it). Needs a tool
// rune. Params: p[0] priority.

#include "core/effect/BaseEffect.h"

class AddOrReplaceRuneEve;

class AllRuneColorToReplaceRuneColorEffect : public BaseEffect {
public:
    explicit AllRuneColorToReplaceRuneColorEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~AllRuneColorToReplaceRuneColorEffect() override;

    int Priority() const override { return Param(0); }

    void OnUsed() override;
    void OnRemoveFromPlatform() override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

    virtual engine::Routine EffectAnim();

private:
    engine::Routine UseSequence(std::shared_ptr<BaseEffect> keepAlive);
    bool IsTarget(const BaseRune& rune) const;
    // Whether the rune already carries this effect's colour (announced after it was coloured).
    bool Carries(const BaseRune& rune) const;
    void Listen(bool listen);
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);

    bool _listening = false;
};
