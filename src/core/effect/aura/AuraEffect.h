#pragma once
// AuraEffect: the aura pattern shared by the effects that give buffs to the runes around them for
// as long as their owner stays on the machine (types 9, 10, 977, 983, 991, 992, 985). Configured
// APPEAR:
//   APPEAR     each rune of the machine that is an initial target gets one buff (MakeBuff);
//              the aura starts listening to AddOrReplaceRuneEve.
//   notice     ignored when it concerns the owning rune; the rune that left a cell loses this
//              effect's buffs (when LosesBuffOnLeave), the rune now in a cell gets one (when
//              GetsBuffOnArrive) unless it already carries one: a rune placed in the same batch
//              as the aura is on the machine at the aura's APPEAR and announced only later.
//   DISAPPEAR  every rune of the machine loses this effect's buffs; listening stops.
//   load       listening starts again (the buffs come back with the runes' own records).
// The defaults are the standard target selection (filter, range around the owning rune, group)
// for the initial and arriving runes and the filter for the leaving one.

#include <memory>

#include "core/effect/BaseEffect.h"

class AddOrReplaceRuneEve;
class BaseBuff;

class AuraEffect : public BaseEffect {
public:
    ~AuraEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

protected:
    explicit AuraEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : BaseEffect(effectStruct) {}

    // The buff this aura gives `target`.
    virtual std::unique_ptr<BaseBuff> MakeBuff(BaseRune& target) = 0;
    virtual bool IsInitialTarget(const BaseRune& rune) const { return IsStandardTarget(rune); }
    virtual bool LosesBuffOnLeave(const BaseRune& rune) const { return IDConditionIsSuccess(rune); }
    virtual bool GetsBuffOnArrive(const BaseRune& rune) const { return IsStandardTarget(rune); }
    // Called after a buff was given on a notice (type 10 pulses its owner).
    virtual void OnBuffGivenOnNotice() {}
    virtual int ListenerPriority() const { return 0; }

    bool IsStandardTarget(const BaseRune& rune) const;
    bool IsFilteredInRange(const BaseRune& rune) const;
    void Give(BaseRune& target);
    // Whether the rune carries a buff this effect gave.
    bool CarriesBuffOf(const BaseRune& rune) const;
    // One buff to every initial target now on the machine (machine order); returns how many.
    int GiveInitialBuffs();
    // This effect's buffs off every rune of the machine.
    void RemoveAllBuffs();
    void Listen(bool listen);
    virtual void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);

private:
    bool _listening = false;
};
