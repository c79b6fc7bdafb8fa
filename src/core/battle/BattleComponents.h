#pragma once
// Template support for the battle: registers the battle's component types with a
// ComponentRegistry, so the battle scene and the role and monster templates can carry them:
//   "BattleManager", "Role", "Monster", "StaticRole", "StaticMonster", "StaticMonsterAnim",
//   "MonsterInput".
// Actor properties (all optional): idleAnim, attackAnim, hurtAnim, deathAnim (clip names of the
// node's Animation), headTrans, lossHpText (child paths); Monster and StaticMonster also
// comeInAnimTime; StaticRole also actorImage (child path of the picture, default "Body").
// Registration is explicit, at start-up, after the engine's and the clip players' types.

namespace engine {
class ComponentRegistry;
}

void RegisterBattleComponents(engine::ComponentRegistry& registry);
