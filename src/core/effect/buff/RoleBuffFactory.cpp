/*
 * Turns a saved class name into a new buff by a linear search through a compile-time table of
 * create functions.
 */
#include "core/effect/buff/RoleBuffFactory.h"

#include <array>
#include <string>

#include "core/effect/buff/ResistFatalInjuryRoleBuff.h"
#include "framework/common/Logger.h"

namespace {

template <class T>
std::unique_ptr<BaseRoleBuff> Make(BaseEffect* effect) {
    return std::make_unique<T>(effect);
}

// GetBuff knows only the classes listed here, so a new role buff needs its entry before a save
// holding it can be loaded.
constexpr std::array kClasses{
    RoleBuffFactory::Entry{ResistFatalInjuryRoleBuff::kClassName, &Make<ResistFatalInjuryRoleBuff>},
};

}  // namespace

std::unique_ptr<BaseRoleBuff> RoleBuffFactory::GetBuff(std::string_view id, BaseEffect* effect) {
    for (const Entry& entry : kClasses) {
        if (entry.name == id) return entry.create(effect);
    }
    Logger::Error("未知的角色Buff类型: " + std::string(id));
    return nullptr;
}

std::span<const RoleBuffFactory::Entry> RoleBuffFactory::ListClasses() { return kClasses; }
