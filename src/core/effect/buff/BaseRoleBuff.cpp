/*
 * Supplies the neutral hooks and the save record for role buffs, watching the source effect
 * through a weak pointer alone.
 */
#include "core/effect/buff/BaseRoleBuff.h"

#include "core/battle/props/BaseProps.h"
#include "core/effect/BaseEffect.h"
#include "core/rune/BaseRune.h"

BaseRoleBuff::BaseRoleBuff(BaseEffect* effectSource) {
    if (effectSource != nullptr) _effectSource = effectSource->weak_from_this();
}

BaseRoleBuff::~BaseRoleBuff() = default;

// The temporary shared_ptr ends with this statement, so the returned pointer does not keep the
// effect alive; use it at once and do not store it.
BaseEffect* BaseRoleBuff::EffectSource() const { return _effectSource.lock().get(); }

void BaseRoleBuff::OnAdd() {}

RoleBuffGetDamageData BaseRoleBuff::HandleGetDamage(RoleBuffGetDamageData data) { return data; }

void BaseRoleBuff::OnRemove() {}

void BaseRoleBuff::Dispose() {}

Core::Archive::BuffArchive BaseRoleBuff::CreateArchive() const {
    Core::Archive::BuffArchive archive;
    archive._id = std::string(ClassName());
    // When the source is gone, its ids stay as the new record initialised them.
    if (const BaseEffect* source = EffectSource()) {
        archive._effect = source->Id();
        if (const BaseRune* sourceRune = source->Rune()) {
            archive._effectSourceRune = sourceRune->Uid();
        } else if (const BaseProps* sourceProps = source->Props()) {
            archive._effectSourceProps = sourceProps->Uid();
        }
    }
    return archive;
}

void BaseRoleBuff::ApplyArchive(const Core::Archive::BuffArchive&) {}
