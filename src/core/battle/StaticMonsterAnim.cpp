/*
 * Finds the StaticMonster above this node once, in Awake, and hands it the clip events it
 * understands.
 */
#include "core/battle/StaticMonsterAnim.h"

#include "core/battle/StaticMonster.h"
#include "engine/scene/Node.h"

void StaticMonsterAnim::Awake() { monster = GetNode().GetComponentInParent<StaticMonster>(); }

StaticMonster* StaticMonsterAnim::Monster() const { return monster.Get(); }

void StaticMonsterAnim::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    StaticMonster* target = monster.Get();
    // The monster is held weakly, so events arriving before Awake or after its destruction are
    // dropped.
    if (!target) return;
    const std::string& kind = animationEvent.stringParameter;
    if (kind == "ComeIn") target->OnAnimComeInEvent(animationEvent.intParameter);
    else if (kind == "Attack") target->OnAnimAttackEvent();
    else if (kind == "AttackEnd") target->OnAnimAttackEndEvent();
}
