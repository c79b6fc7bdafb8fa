/*
 * Binds the battle's component classes to the type names that templates use. Types registered
 * through RegisterActor() also get their properties read from the template, while the rest are
 * registered by name alone.
 */
#include "core/battle/BattleComponents.h"

#include "core/battle/BattleManager.h"
#include "core/battle/Monster.h"
#include "core/battle/MonsterInput.h"
#include "core/battle/Role.h"
#include "core/battle/StaticMonster.h"
#include "core/battle/StaticMonsterAnim.h"
#include "core/battle/StaticRole.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

template <class T>
void RegisterActor(engine::ComponentRegistry& registry, const char* type) {
    // The captureless lambda forwards to T's own ReadProperties(), so an actor type registered
    // here must provide that method.
    registry.RegisterType<T>(type, [](T& actor, engine::PropertyReader& reader) { actor.ReadProperties(reader); });
}

}  // namespace

void RegisterBattleComponents(engine::ComponentRegistry& registry) {
    registry.RegisterType<BattleManager>("BattleManager");
    RegisterActor<Role>(registry, "Role");
    RegisterActor<Monster>(registry, "Monster");
    RegisterActor<StaticRole>(registry, "StaticRole");
    RegisterActor<StaticMonster>(registry, "StaticMonster");
    registry.RegisterType<StaticMonsterAnim>("StaticMonsterAnim");
    registry.RegisterType<MonsterInput>("MonsterInput");
}
