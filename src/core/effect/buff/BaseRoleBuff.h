#pragma once
// BaseRoleBuff: a change an effect has left on the role. The role's data owns its role buffs
// (std::unique_ptr<BaseRoleBuff> in RoleData's ordered buff list); every hit the role is about to
// take passes through them in list order (HandleGetDamage), each seeing the previous result.
// Like a rune buff it remembers the effect that made it (watched, not owned), so that effect can
// take it back (RoleData::RemoveBuffsBySource). Saved with the role and rebuilt by class name
// (RoleBuffFactory). Game thread only.

#include <memory>
#include <string_view>

#include "core/archive/BuffArchive.h"
#include "core/battle/RoleBuffGetDamageData.h"

class BaseEffect;

class BaseRoleBuff {
public:
    // `effectSource` may be null (a loaded buff whose source effect was not found).
    explicit BaseRoleBuff(BaseEffect* effectSource);
    virtual ~BaseRoleBuff();
    BaseRoleBuff(const BaseRoleBuff&) = delete;
    BaseRoleBuff& operator=(const BaseRoleBuff&) = delete;

    // The effect that made it; null when unknown or no longer alive.
    BaseEffect* EffectSource() const;

    // The class name, written to the save and read back by RoleBuffFactory.
    virtual std::string_view ClassName() const = 0;

    // ---- Hooks (defaults: nothing / return the input) -------------------------------------------
    virtual void OnAdd();
    virtual RoleBuffGetDamageData HandleGetDamage(RoleBuffGetDamageData data);
    virtual void OnRemove();
    virtual void Dispose();

    // ---- Save and load --------------------------------------------------------------------------
    // Class name, source effect id and its owner's uid (rune, else props); no value lists.
    virtual Core::Archive::BuffArchive CreateArchive() const;
    virtual void ApplyArchive(const Core::Archive::BuffArchive& archive);

private:
    std::weak_ptr<BaseEffect> _effectSource;
};
