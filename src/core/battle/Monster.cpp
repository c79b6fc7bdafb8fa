/*
 * Runs the enemy's side of a fight. A change to MonsterAttack starts the attack animation, and the
 * hit itself, OnAnimAttack, passes the monster's attack value to the role. Damage arrives through
 * GetDamage, which lowers HP in MonsterData and decides between the hurt and the death animation.
 */
#include "core/battle/Monster.h"

#include <algorithm>

#include "config/ConfigData/Conf_MusicDetail.h"
#include "core/battle/BattleManager.h"
#include "core/battle/BattleStateEnum.h"
#include "core/battle/Role.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/sound/SoundMagr.h"

using Orvel::Event::EventManager;

Monster::Monster() = default;
Monster::~Monster() = default;

void Monster::SetData(std::unique_ptr<MonsterData> data) {
    _data = std::move(data);
    SetActorId(_data ? _data->MonsterId() : 0);
}

void Monster::OnEnable() { EventManager::AddListener<BattleStateChangedEve>(this, &Monster::OnBattleStateChanged); }

void Monster::OnDisable() { EventManager::RemoveListener<BattleStateChangedEve>(this, &Monster::OnBattleStateChanged); }

void Monster::OnBattleStateChanged(const BattleStateChangedEve* e) {
    if (e && e->To() == BattleStateEnum::MonsterAttack) AttackAnim();
}

void Monster::Attack() { AttackAnim(); }

void Monster::OnAnimAttack() {
    BattleManager* battle = BattleManager::Ins();
    ::Role* role = battle ? battle->Role() : nullptr;
    if (role && _data) role->GetDamage(_data->Atk(), this);
}

void Monster::GetDamage(std::int64_t damage) {
    if (!_data) return;
    if (damage > 0) SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::Monsster_GetDamage);
    // Tested before HP changes, so the killing blow still shows its number and later hits on a
    // dead monster show none.
    if (_data->Hp() > 0) LossHpTextAnim(damage);
    // With 10 HP, a damage of 9 leaves 1, and a damage of 10 takes the death branch.
    if (damage < _data->Hp()) {
        _data->SetHp(_data->Hp() - damage);
        GetDamageAnim();
    } else {
        // OnLossHp is raised inside this call, so its listeners run before IsDie is set.
        _data->SetHp(0);
        DieAnim();
        SetIsDie(true);
    }
}

void Monster::Resurrection() {
    SetIsDie(false);
    ResurrectionAnim();
    if (_data) _data->Resurrection();
}

Core::Archive::ActorArchive Monster::CreateArchive() const {
    Core::Archive::ActorArchive archive = BaseActor::CreateArchive();
    archive._hp = _data ? _data->Hp() : 0;
    return archive;
}

void Monster::ApplyArchive(const Core::Archive::ActorArchive& archive) {
    // SetData has to come first: without data only IsDie is restored and the saved HP is dropped.
    SetIsDie(archive._isDie);
    // As for the role: never more than the monster can have.
    if (_data) _data->SetHp(std::min<std::int64_t>(archive._hp, _data->MaxHp()));
}

void Monster::ReadProperties(engine::PropertyReader& reader) {
    BaseActor::ReadProperties(reader);
    reader.Read("comeInAnimTime", comeInAnimTime);
}
