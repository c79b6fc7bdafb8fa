/*
 * Turns the monster's animation requests into animator parameters and its clip events into battle
 * calls. A request writes the int "state"; when the animator leaves a state, the listener
 * registered in Awake writes 1 back. In the other direction, clip events start a screen shake or
 * report the hit and the end of an attack.
 */
#include "core/battle/StaticMonster.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "config/ConfigData/Conf_ScreenShock.h"
#include "config/TablestoreSingle.h"
#include "core/battle/BattleManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "framework/common/Logger.h"

namespace {

const ConfigData::Conf_ScreenShock_Struct* ShakeRow(int id) {
    const auto* table = ConfigData::TablestoreSingle<ConfigData::Conf_ScreenShock>::ins();
    return table ? table->Item(id) : nullptr;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

int StaticMonster::StateId() {
    // The name is hashed on the first call and the id reused afterwards.
    static const int id = engine::Animator::StringToHash("state");
    return id;
}

int StaticMonster::DieId() {
    static const int id = engine::Animator::StringToHash("die");
    return id;
}

void StaticMonster::Awake() {
    Monster::Awake();
    animator = GetNode().GetComponentInChildren<engine::Animator>(true);
    // Leaving any state returns the monster to idle.
    if (engine::Animator* a = animator.Get()) {
        // The callback captures a weak reference instead of `this`, so it does nothing once the
        // animator is gone.
        engine::Weak<engine::Animator> weak = animator;
        _exitListener = a->AddStateExitListener([weak](std::string_view) {
            if (engine::Animator* owner = weak.Get()) owner->SetInteger(StateId(), 1);
        });
    }
}

void StaticMonster::OnDestroy() {
    // Id 0 means that no listener was registered, as happens when Awake found no animator.
    if (engine::Animator* a = animator.Get(); a && _exitListener != 0) a->RemoveStateListener(_exitListener);
    _exitListener = 0;
    Monster::OnDestroy();
}

engine::Animator* StaticMonster::GetAnimator() const { return animator.Get(); }

void StaticMonster::AttackAnim() {
    if (IsDie()) return;
    if (engine::Animator* a = animator.Get()) a->SetInteger(StateId(), 2);
}

void StaticMonster::GetDamageAnim() {
    if (IsDie()) return;
    if (engine::Animator* a = animator.Get()) a->SetInteger(StateId(), 3);
}

void StaticMonster::DieAnim() {
    // The request must come while IsDie() is still false; once the monster counts as dead, this
    // returns without touching the animator.
    if (IsDie()) return;
    if (engine::Animator* a = animator.Get()) {
        a->SetInteger(StateId(), 4);
        a->SetBool(DieId(), true);
    }
}

void StaticMonster::ResurrectionAnim() {
    // Has no IsDie() test, since it must work on a dead monster. It clears only "die"; "state"
    // goes back to 1 through the exit listener when the current state is left.
    if (engine::Animator* a = animator.Get()) a->SetBool(DieId(), false);
}

float StaticMonster::ComeInAnimTime() const {
    engine::Animator* a = animator.Get();
    if (!a) return 0;
    for (const engine::AnimationClip& clip : a->Clips()) {
        // The clip name is matched in any letter case and anywhere in the name, and the first
        // match decides. The event parameter below must be exactly "ComeIn".
        if (Lower(clip.Name()).find("comein") == std::string::npos) continue;
        float time = clip.Length();
        for (const engine::AnimationEvent& event : clip.Events()) {
            if (event.stringParameter != "ComeIn") continue;
            if (const ConfigData::Conf_ScreenShock_Struct* row = ShakeRow(event.intParameter)) {
                // A clip of 1.5 with one shake of 0.2 in and 0.3 out gives 2.0. An event whose id
                // has no row adds nothing.
                time += row->fadeInTime() + row->fadeOutTime();
            }
        }
        return time;
    }
    return 0;
}

void StaticMonster::SetComeInAnimTime(float) {}

void StaticMonster::OnAnimComeInEvent(int shakeID) {
    const ConfigData::Conf_ScreenShock_Struct* row = ShakeRow(shakeID);
    if (!row) {
        Logger::ErrorFormat("没有找到震屏配置: {0}", shakeID);
        return;
    }
    // Without a battle manager the shake is dropped.
    if (BattleManager* battle = BattleManager::HasIns() ? BattleManager::Ins() : nullptr) battle->OnShakeOnce.Invoke(*row);
}

void StaticMonster::OnAnimAttackEvent() { OnAnimAttack(); }

void StaticMonster::OnAnimAttackEndEvent() { OnAttackAnimEnd(); }
