#pragma once
// BaseBuff: one change that an effect has left on a rune (more damage, a higher trigger chance,
// another colour, a switched-off effect, …). The rune that carries it owns it
// (std::unique_ptr<BaseBuff> in BaseRune's ordered buff list) and folds all its buffs, in the
// order they were added, into its damage, effect modifiers and colour whenever the list changes:
//
//     damage = buff.HandleDamage(damage); effectData = buff.HandleEffectAttribute(effectData);
//     attribute = buff.HandleAttribute(attribute);              // per buff, in this order
//
// A buff remembers the effect that made it (EffectSource) so that effect can take back exactly
// what it gave (BaseRune::RemoveBuffsBySource). The source is watched, not owned: when the effect
// object is gone, or a loaded buff's source was not found, EffectSource() is null and the buff
// never matches a removal by source again.
//
// Buffs are saved with their rune (CreateArchive) and rebuilt by class name (BuffFactory, then
// ApplyArchive; OnAdd is not run again on load). Game thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "core/archive/BuffArchive.h"
#include "core/rune/RuneBuffAttributeData.h"
#include "core/rune/RuneBuffDamageData.h"
#include "core/rune/RuneBuffEffectData.h"

class BaseRune;
class BaseEffect;

class BaseBuff {
public:
    // `effectSource` may be null (a loaded buff whose source effect was not found).
    BaseBuff(BaseRune& rune, BaseEffect* effectSource);
    virtual ~BaseBuff();
    BaseBuff(const BaseBuff&) = delete;
    BaseBuff& operator=(const BaseBuff&) = delete;

    // The rune that carries the buff.
    BaseRune& Rune() const { return _rune; }
    // The effect that made it; null when unknown or no longer alive.
    BaseEffect* EffectSource() const;

    // The class name, written to the save and read back by BuffFactory ("AddDamageBuff", …).
    virtual std::string_view ClassName() const = 0;

    // ---- Hooks, in the order the rune calls them (defaults: nothing / return the input) -------
    virtual void OnAdd();
    virtual RuneBuffAttributeData HandleAttribute(RuneBuffAttributeData data) const;
    virtual RuneBuffEffectData HandleEffectAttribute(RuneBuffEffectData data) const;
    virtual RuneBuffDamageData HandleDamage(RuneBuffDamageData data) const;
    virtual void OnRemove();
    virtual void Dispose();

    // ---- Save and load ------------------------------------------------------------------------
    // Class name, carrying rune uid, source effect id and its owner's uid (rune, else props),
    // empty value lists; subclasses append their values.
    Core::Archive::BuffArchive CreateArchive() const;
    // The same into `archive`, a record of an earlier save whose lists keep their capacity.
    virtual void FillArchive(Core::Archive::BuffArchive& archive) const;
    // Reads the subclass's values back; the base reads nothing.
    virtual void ApplyArchive(const Core::Archive::BuffArchive& archive);
    // A loaded buff whose source was not found (its rune is no longer on the machine) keeps the
    // saved source, so that saving it again writes what was read.
    void KeepUnresolvedSource(const Core::Archive::BuffArchive& archive);

protected:
    // Whether the record holds at least `count` ints / longs; a damaged save is logged (naming
    // the class) and the buff keeps its zero values.
    bool HasIntPar(const Core::Archive::BuffArchive& archive, std::size_t count) const;
    bool HasLongPar(const Core::Archive::BuffArchive& archive, std::size_t count) const;

private:
    struct SavedSource {
        int effect = 0;
        int sourceRune = 0;
        int sourceProps = 0;
    };

    BaseRune& _rune;
    // Whether the source still lives, and the source: asked without taking a reference.
    std::weak_ptr<BaseEffect> _effectSource;
    BaseEffect* _effectSourceObject = nullptr;
    std::optional<SavedSource> _unresolvedSource;
};
