#pragma once
// BuffFactory: rebuilds a rune buff from the class name stored in a save. An explicit table of
// {class name, create} lists every rune buff class; the buff is made for `rune` and `effect`
// with zero values, which BaseBuff::ApplyArchive then fills in. Stateless.

#include <memory>
#include <span>
#include <string_view>

#include "core/effect/buff/BaseBuff.h"

class BuffFactory {
public:
    using Create = std::unique_ptr<BaseBuff> (*)(BaseRune& rune, BaseEffect* effect);
    struct Entry {
        std::string_view name;
        Create create;
    };

    // The buff of class `id`, or null (with an error naming the class) for an unknown name.
    static std::unique_ptr<BaseBuff> GetBuff(std::string_view id, BaseRune& rune, BaseEffect* effect);

    // Every class the factory knows, in table order.
    static std::span<const Entry> ListClasses();
};
