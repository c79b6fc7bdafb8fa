#pragma once
// RoleBuffFactory: rebuilds a role buff from the class name stored in a save, through an explicit
// {class name, create} table. Stateless.

#include <memory>
#include <span>
#include <string_view>

#include "core/effect/buff/BaseRoleBuff.h"

class RoleBuffFactory {
public:
    using Create = std::unique_ptr<BaseRoleBuff> (*)(BaseEffect* effect);
    struct Entry {
        std::string_view name;
        Create create;
    };

    // The buff of class `id` for `effect`, or null (with an error naming the class) for an
    // unknown name.
    static std::unique_ptr<BaseRoleBuff> GetBuff(std::string_view id, BaseEffect* effect);

    static std::span<const Entry> ListClasses();
};
