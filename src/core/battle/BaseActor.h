#pragma once
// The common base of the two fighters, the role and the current monster: a component on the
// actor's object (built from its template under Prefabs/Role or Prefabs/Monster). It turns the
// battle's requests into animations and reports the two moments of an attack back — the hit
// (OnAnimAttack) and the end (OnAttackAnimEnd → BattleManager::OnAttackEnd) — exactly once each.
//
// Default presentation: clips of an engine::Animation on the actor's own node, named by the
// template properties idleAnim / attackAnim / hurtAnim / deathAnim. The attack clip's event
// "Attack" (function name or string parameter) is the hit; the clip's end is the attack's end;
// the idle clip plays after the attack and hurt clips. Without an Animation the hit and the end
// follow at once. StaticRole and StaticMonster replace these animations.
//
// Template children: "Head" (the point above the head that effects aim at; template property
// headTrans) and "LossHp" (the floating damage number: its Animation's default clip is replayed
// for every number; template property lossHpText).

#include <cstdint>
#include <string>

#include "core/archive/ActorArchive.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

namespace engine {
class Animation;
}

class BaseActor : public engine::Component, public engine::IAnimationEventReceiver {
public:
    bool IsDie() const { return _isDie; }
    void SetIsDie(bool value) { _isDie = value; }
    int ActorId() const { return _actorId; }
    // The point above the actor's head; the actor's own node when the template has none.
    engine::Node& HeadTrans() const;
    // The text of the floating damage number ("-12"); empty before the first hit.
    const std::string& LossHpText() const { return _lossHpText; }

    // ---- Animations (virtual slots in this order) ----------------------------------------------
    virtual void AttackAnim();
    virtual void GetDamageAnim();
    virtual void DieAnim();
    // The hit moment of an attack.
    virtual void OnAnimAttack() = 0;
    // The end of an attack: BattleManager::OnAttackEnd.
    virtual void OnAttackAnimEnd();
    // Shows "-{damage}" and replays the floating-number animation; nothing for damage ≤ 0.
    virtual void LossHpTextAnim(std::int64_t damage);
    // IsDie = false, ResurrectionAnim().
    virtual void Resurrection();
    virtual void ResurrectionAnim();

    // ---- Save ------------------------------------------------------------------------------------
    virtual Core::Archive::ActorArchive CreateArchive() const;
    virtual void ApplyArchive(const Core::Archive::ActorArchive& archive);

    // Template properties: idleAnim, attackAnim, hurtAnim, deathAnim, headTrans, lossHpText.
    virtual void ReadProperties(engine::PropertyReader& reader);

    void OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;

protected:
    void Awake() override;
    void Update() override;
    // Idle until the action track stops the clip it plays; the track itself tells when.
    int FramesUntilDue(const engine::IdleSteps& steps, int limit) const override;

    void SetActorId(int id) { _actorId = id; }

    std::string idleAnimName = "Idle";
    std::string attackAnimName = "Attack";
    std::string hurtAnimName = "Hurt";
    std::string deathAnimName = "Die";
    std::string headTransPath = "Head";
    std::string lossHpTextPath = "LossHp";

private:
    engine::Animation* ActionTrack() const;
    void PlayIdle();

    bool _isDie = false;
    int _actorId = 0;
    std::string _lossHpText;
    engine::Weak<engine::Node> _headTrans;
    engine::Weak<engine::Node> _lossHpNode;
    // What the action track plays now, for the end test in Update.
    enum class Playing { None, Attack, Hurt };
    Playing _playing = Playing::None;
    bool _hitDelivered = false;
};
