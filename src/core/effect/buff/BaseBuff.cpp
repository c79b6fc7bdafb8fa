/*
 * Supplies the neutral hooks, the source tracking and the common part of the save record for rune
 * buffs. Saving runs from CreateArchive into the virtual FillArchive, where a subclass calls the
 * base version first and then appends its values. Loading goes through ApplyArchive, with
 * HasIntPar or HasLongPar checked before a list is indexed.
 */
#include "core/effect/buff/BaseBuff.h"

#include "core/archive/RecordFill.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/BaseEffect.h"
#include "core/rune/BaseRune.h"
#include "framework/common/Logger.h"

BaseBuff::BaseBuff(BaseRune& rune, BaseEffect* effectSource) : _rune(rune) {
    if (effectSource != nullptr) {
        // weak_from_this gives an empty pointer if no shared_ptr owns the effect; EffectSource
        // would then return null from the start.
        _effectSource = effectSource->weak_from_this();
        _effectSourceObject = effectSource;
    }
}

BaseBuff::~BaseBuff() = default;

// The raw pointer is handed out only while the weak one has not expired, so a dead effect is never
// reached through it.
BaseEffect* BaseBuff::EffectSource() const { return _effectSource.expired() ? nullptr : _effectSourceObject; }

void BaseBuff::OnAdd() {}

RuneBuffAttributeData BaseBuff::HandleAttribute(RuneBuffAttributeData data) const { return data; }

RuneBuffEffectData BaseBuff::HandleEffectAttribute(RuneBuffEffectData data) const { return data; }

RuneBuffDamageData BaseBuff::HandleDamage(RuneBuffDamageData data) const { return data; }

void BaseBuff::OnRemove() {}

void BaseBuff::Dispose() {}

Core::Archive::BuffArchive BaseBuff::CreateArchive() const {
    Core::Archive::BuffArchive archive;
    FillArchive(archive);
    return archive;
}

// The record may come from an earlier save, so every field is reset before the source is looked
// up; otherwise an old source could survive in it. Subclasses must call this before appending,
// because it empties both lists.
void BaseBuff::FillArchive(Core::Archive::BuffArchive& archive) const {
    archive._id.assign(ClassName());
    Core::Archive::ClearList(archive._intPar);
    Core::Archive::ClearList(archive._longPar);
    archive._rune = _rune.Uid();
    archive._effect = 0;
    archive._effectSourceRune = 0;
    archive._effectSourceProps = 0;
    // A living source wins over the saved one. A source that died during play, with nothing kept
    // by KeepUnresolvedSource, is written as zeros.
    if (const BaseEffect* source = EffectSource()) {
        archive._effect = source->Id();
        if (const BaseRune* sourceRune = source->Rune()) {
            archive._effectSourceRune = sourceRune->Uid();
        } else if (const BaseProps* sourceProps = source->Props()) {
            archive._effectSourceProps = sourceProps->Uid();
        }
    } else if (_unresolvedSource) {
        archive._effect = _unresolvedSource->effect;
        archive._effectSourceRune = _unresolvedSource->sourceRune;
        archive._effectSourceProps = _unresolvedSource->sourceProps;
    }
}

void BaseBuff::ApplyArchive(const Core::Archive::BuffArchive&) {}

void BaseBuff::KeepUnresolvedSource(const Core::Archive::BuffArchive& archive) {
    // With a living source there is nothing to keep, since FillArchive reads the ids from it
    // directly.
    if (EffectSource() != nullptr) return;
    _unresolvedSource = SavedSource{archive._effect, archive._effectSourceRune, archive._effectSourceProps};
}

bool BaseBuff::HasIntPar(const Core::Archive::BuffArchive& archive, std::size_t count) const {
    // Longer lists pass too; only missing values count as damage.
    if (archive._intPar && archive._intPar->size() >= count) return true;
    Logger::ErrorFormat("Buff存档数据不完整: {0}, 符文UID: {1}", ClassName(), _rune.Uid());
    return false;
}

bool BaseBuff::HasLongPar(const Core::Archive::BuffArchive& archive, std::size_t count) const {
    if (archive._longPar && archive._longPar->size() >= count) return true;
    Logger::ErrorFormat("Buff存档数据不完整: {0}, 符文UID: {1}", ClassName(), _rune.Uid());
    return false;
}
