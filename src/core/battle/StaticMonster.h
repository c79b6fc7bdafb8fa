#pragma once
// The animator-driven monster: its animations are states of an engine::Animator on its animated
// child (the template's "Anim" node, which also carries StaticMonsterAnim). Requests set the int
// parameter "state" (2 attack, 3 hurt, 4 death; 1 idle, written back whenever a state is left)
// and the bool "die"; a dead monster ignores them except resurrection. The clips' events
// "ComeIn" (screen shake id as int parameter), "Attack" (the hit) and "AttackEnd" (the end) come
// back through StaticMonsterAnim.
//
// ComeInAnimTime is read from the controller's come-in clip: its length plus the fade-in and
// fade-out times of every screen shake its "ComeIn" events start.

#include "core/battle/Monster.h"
#include "engine/core/Weak.h"

namespace engine {
class Animator;
}

class StaticMonster : public Monster {
public:
    // Shared parameter ids of "state" and "die".
    static int StateId();
    static int DieId();

    void AttackAnim() override;
    void GetDamageAnim() override;
    void DieAnim() override;
    void ResurrectionAnim() override;

    float ComeInAnimTime() const override;
    // The template value is not used: the clip decides.
    void SetComeInAnimTime(float value) override;

    // Clip events forwarded by StaticMonsterAnim.
    void OnAnimComeInEvent(int shakeID);
    void OnAnimAttackEvent();
    void OnAnimAttackEndEvent();

    engine::Animator* GetAnimator() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Weak<engine::Animator> animator;
    int _exitListener = 0;
};
