/*
 * Plays an actor's clips on its own Animation and turns an attack into two callbacks, the hit and
 * then the end. AttackAnim starts the clip and sets _playing and _hitDelivered; OnAnimationEvent
 * may deliver the hit; Update notices that the clip has stopped, returns to idle and reports the
 * end. FramesUntilDue reads the same state to tell when Update has work to do.
 */
#include "core/battle/BaseActor.h"

#include "core/battle/BattleManager.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Graphic.h"
#include "framework/common/TextFormat.h"

void BaseActor::Awake() {
    engine::Node& node = GetNode();
    _headTrans = node.Find(headTransPath);
    _lossHpNode = node.Find(lossHpTextPath);
    // The number stays invisible until its animation shows it.
    if (engine::Node* lossHp = _lossHpNode.Get()) {
        if (auto* graphic = lossHp->GetComponent<engine::Graphic>()) graphic->SetColor(engine::Color(1, 1, 1, 0));
    }
}

engine::Node& BaseActor::HeadTrans() const {
    engine::Node* head = _headTrans.Get();
    return head ? *head : GetNode();
}

engine::Animation* BaseActor::ActionTrack() const {
    engine::Animation* animation = GetNode().GetComponent<engine::Animation>();
    // A disabled or inactive Animation counts as none, so callers need only the null test.
    return animation && animation->IsActiveAndEnabled() ? animation : nullptr;
}

void BaseActor::PlayIdle() {
    if (engine::Animation* track = ActionTrack(); track && track->GetClip(idleAnimName)) track->Play(idleAnimName);
}

void BaseActor::AttackAnim() {
    engine::Animation* track = ActionTrack();
    if (!track || !track->GetClip(attackAnimName) || !track->Play(attackAnimName)) {
        // Nothing to show: the hit and the end follow at once.
        OnAnimAttack();
        OnAttackAnimEnd();
        return;
    }
    _playing = Playing::Attack;
    // Cleared for each attack, since OnAnimationEvent and Update both test it before delivering
    // the hit.
    _hitDelivered = false;
}

void BaseActor::GetDamageAnim() {
    engine::Animation* track = ActionTrack();
    if (track && track->GetClip(hurtAnimName) && track->Play(hurtAnimName)) _playing = Playing::Hurt;
}

void BaseActor::DieAnim() {
    // With None set, Update does not put the idle clip over the death clip.
    _playing = Playing::None;
    if (engine::Animation* track = ActionTrack(); track && track->GetClip(deathAnimName)) track->Play(deathAnimName);
}

void BaseActor::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    if (_playing != Playing::Attack || _hitDelivered) return;
    if (animationEvent.functionName != "Attack" && animationEvent.stringParameter != "Attack") return;
    // Set before the call, so an event raised from inside OnAnimAttack cannot deliver a second
    // hit.
    _hitDelivered = true;
    OnAnimAttack();
}

void BaseActor::Update() {
    if (_playing == Playing::None) return;
    engine::Animation* track = ActionTrack();
    const std::string& name = _playing == Playing::Attack ? attackAnimName : hurtAnimName;
    if (track && track->IsPlaying(name)) return;
    // The kind of clip is remembered and _playing cleared before the callbacks, so an action
    // started from OnAttackAnimEnd keeps the state it sets.
    const bool attackEnded = _playing == Playing::Attack;
    _playing = Playing::None;
    PlayIdle();
    if (attackEnded) {
        // A clip without the hit event still delivers exactly one hit before its end.
        if (!_hitDelivered) {
            _hitDelivered = true;
            OnAnimAttack();
        }
        OnAttackAnimEnd();
    }
}

int BaseActor::FramesUntilDue(const engine::IdleSteps&, int) const {
    if (_playing == Playing::None) return engine::kNeverDue;
    const engine::Animation* track = ActionTrack();
    const std::string& name = _playing == Playing::Attack ? attackAnimName : hurtAnimName;
    // A running clip needs no Update; once it has stopped, 1 makes Update due on the next frame to
    // finish the action.
    return track && track->IsPlaying(name) ? engine::kNeverDue : 1;
}

void BaseActor::OnAttackAnimEnd() {
    if (BattleManager* battle = BattleManager::Ins()) battle->OnAttackEnd();
}

void BaseActor::LossHpTextAnim(std::int64_t damage) {
    if (damage <= 0) return;
    // The text is set even when the template has no number node, so LossHpText still gives the
    // latest damage.
    _lossHpText = TextFormat::Format("-{0}", damage);
    engine::Node* lossHp = _lossHpNode.Get();
    if (!lossHp) return;
    if (auto* animation = lossHp->GetComponent<engine::Animation>(); animation && animation->IsActiveAndEnabled()) {
        // Stopped first so that a new number restarts the animation while the previous one is
        // still showing.
        animation->Stop();
        animation->Play();
    }
}

void BaseActor::Resurrection() {
    _isDie = false;
    ResurrectionAnim();
}

void BaseActor::ResurrectionAnim() {
    _playing = Playing::None;
    PlayIdle();
}

Core::Archive::ActorArchive BaseActor::CreateArchive() const {
    // Only the death flag is filled here; the other members keep the defaults of ActorArchive
    // unless an override sets them.
    Core::Archive::ActorArchive archive;
    archive._isDie = _isDie;
    return archive;
}

void BaseActor::ApplyArchive(const Core::Archive::ActorArchive& archive) { _isDie = archive._isDie; }

void BaseActor::ReadProperties(engine::PropertyReader& reader) {
    reader.Read("idleAnim", idleAnimName);
    reader.Read("attackAnim", attackAnimName);
    reader.Read("hurtAnim", hurtAnimName);
    reader.Read("deathAnim", deathAnimName);
    reader.Read("headTrans", headTransPath);
    reader.Read("lossHpText", lossHpTextPath);
}
