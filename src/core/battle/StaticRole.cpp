/*
 * Plays the role's animations as tweens on one picture node, with one handle for rotation and one
 * for colour. Starting an animation kills the tween in the same handle, so an attack and a colour
 * change can overlap but two colour changes cannot. The attack sequence also drives the battle
 * through its callbacks.
 */
#include "core/battle/StaticRole.h"

#include "engine/tween/NodeTweens.h"
#include "engine/ui/Graphic.h"

void StaticRole::Awake() {
    Role::Awake();
    actorImage = GetNode().Find(actorImagePath);
}

void StaticRole::OnDestroy() {
    _attackTween.Kill();
    _colorTween.Kill();
    Role::OnDestroy();
}

engine::Node& StaticRole::ActorImage() const {
    engine::Node* image = actorImage.Get();
    // Without the configured child, the role's own node is animated, so the attack callbacks still
    // come.
    return image ? *image : GetNode();
}

engine::Graphic* StaticRole::ActorGraphic() const { return ActorImage().GetComponent<engine::Graphic>(); }

void StaticRole::AttackAnim() {
    _attackTween.Kill();
    // The callbacks hold the role weakly and check it before each call. The hit comes after 0.4 s
    // and the end after 0.8 s.
    engine::Weak<StaticRole> self(this);
    engine::Node& image = ActorImage();
    _attackTween = engine::Sequence::Create()
                       .Append(engine::DORotate(image, -20, 0.4f))
                       .AppendCallback([self] {
                           if (StaticRole* role = self.Get()) role->OnAnimAttack();
                       })
                       .Append(engine::DORotate(image, 0, 0.4f))
                       .AppendCallback([self] {
                           if (StaticRole* role = self.Get()) role->OnAttackAnimEnd();
                       });
}

void StaticRole::ColorTo(engine::Color color, float duration) {
    // Stops a running hit flash first; otherwise its second half would whiten a role that is being
    // greyed.
    _colorTween.Kill();
    if (engine::Graphic* graphic = ActorGraphic()) _colorTween = engine::DOColor(*graphic, color, duration);
}

void StaticRole::GetDamageAnim() {
    _colorTween.Kill();
    engine::Graphic* graphic = ActorGraphic();
    if (!graphic) return;
    _colorTween = engine::Sequence::Create()
                      .Append(engine::DOColor(*graphic, engine::Color(1, 0, 0, 1), 0.4f))
                      .Append(engine::DOColor(*graphic, engine::Color::White(), 0.4f));
}

void StaticRole::DieAnim() { ColorTo(engine::Color(0.5f, 0.5f, 0.5f, 1), 1.0f); }

void StaticRole::ResurrectionAnim() { ColorTo(engine::Color::White(), 0.4f); }

void StaticRole::ReadProperties(engine::PropertyReader& reader) {
    Role::ReadProperties(reader);
    // Awake resolves this path once, so a path read later does not change the node in use.
    reader.Read("actorImage", actorImagePath);
}
