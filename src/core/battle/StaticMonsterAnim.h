#pragma once
// Sits beside the Animator on the animated child of a StaticMonster and forwards the clip events
// to it by their string parameter: "ComeIn" (with the shake id), "Attack", "AttackEnd". Other
// events are ignored.

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

class StaticMonster;

class StaticMonsterAnim : public engine::Component, public engine::IAnimationEventReceiver {
public:
    void OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;

    StaticMonster* Monster() const;

protected:
    void Awake() override;

private:
    engine::Weak<StaticMonster> monster;
};
