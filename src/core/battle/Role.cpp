/*
 * Drives the player's character through a battle. On a change to RoleAttack the last spin's damage
 * is computed, Attack stores it and starts the animation, and OnAnimAttack hands the stored value
 * to the battle manager. Incoming hits pass through the role buffs before HP is lowered. Loading a
 * save takes SetData, then ApplyArchive, and ApplyArchiveBuff once runes and props exist, since
 * saved buffs look up their source effects there.
 */
#include "core/battle/Role.h"

#include "config/ConfGameConstDataCache.h"
#include "config/ConfigData/Conf_MusicDetail.h"
#include "core/battle/BattleManager.h"
#include "core/battle/BattleStateEnum.h"
#include "core/battle/LottoResult.h"
#include "core/battle/Monster.h"
#include "core/battle/RoleBuffGetDamageData.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/BaseEffect.h"
#include "core/effect/buff/BaseRoleBuff.h"
#include "core/effect/buff/RoleBuffFactory.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/sound/SoundMagr.h"
#include "services/vibration/VibratorUtil.h"

using Orvel::Event::EventManager;

namespace {

// The effect that made a saved buff: on the rune with the saved uid, else on the held prop.
BaseEffect* FindBuffSource(const Core::Archive::BuffArchive& record) {
    // A nonzero rune uid settles the search: if that rune or its effect is gone, the result is
    // null and the props are not tried.
    if (record._effectSourceRune != 0) {
        RunePlatform* platform = RunePlatform::Current();
        BaseRune* rune = platform ? platform->ItemByUid(record._effectSourceRune) : nullptr;
        return rune ? rune->FindEffectByConfId(record._effect) : nullptr;
    }
    BattleManager* battle = BattleManager::HasIns() ? BattleManager::Ins() : nullptr;
    BaseProps* props = battle ? battle->FindProps(record._effectSourceProps) : nullptr;
    if (!props) return nullptr;
    for (const auto& effect : props->EffectListReadOnly()) {
        if (effect && effect->Id() == record._effect) return effect.get();
    }
    return nullptr;
}

}  // namespace

Role::Role() = default;
Role::~Role() = default;

void Role::SetData(std::unique_ptr<RoleData> data) {
    _data = std::move(data);
    SetActorId(_data ? _data->RoleId() : 0);
}

void Role::OnEnable() {
    EventManager::AddListener<BattleStateChangedEve>(this, &Role::OnBattleStateChanged);
    EventManager::AddListener<RoleUpgradeEve>(this, &Role::OnRoleUpgrade);
}

void Role::OnDisable() {
    EventManager::RemoveListener<BattleStateChangedEve>(this, &Role::OnBattleStateChanged);
    EventManager::RemoveListener<RoleUpgradeEve>(this, &Role::OnRoleUpgrade);
}

void Role::OnRoleUpgrade() {}

void Role::OnBattleStateChanged(const BattleStateChangedEve* e) {
    if (!e || e->To() != BattleStateEnum::RoleAttack) return;
    BattleManager* battle = BattleManager::Ins();
    LottoResult* result = battle ? battle->LastLottoResult() : nullptr;
    // The damage is known before the attack starts, so a hit delivered at once uses it too.
    Attack(result ? result->GetDamage() : 0);
}

void Role::Attack(std::int64_t damage) {
    // Stored before the animation starts, because OnAnimAttack takes no argument and reads the
    // damage from this field.
    currentAttackDamage = damage;
    AttackAnim();
}

void Role::OnAnimAttack() {
    BattleManager* battle = BattleManager::Ins();
    if (!battle) return;
    if (::Monster* monster = battle->Monster(); monster && monster->Data()) {
        // Has to run before MonsterGetDamage, as it compares against the HP left before the hit.
        // For a boss with 50 HP, 50 damage vibrates and 49 does not.
        if (currentAttackDamage >= monster->Data()->Hp() && monster->Data()->IsBoss()) {
            VibratorUtil::Vibrate(ConfGameConstDataCache::ValueInt(ConfigData::Conf_GameConst_Enum::VibrateMilliseconds),
                    ConfGameConstDataCache::ValueFloat(ConfigData::Conf_GameConst_Enum::VibrateAmplitudeRate));
        }
    }
    battle->MonsterGetDamage(currentAttackDamage, this);
}

void Role::GetDamage(std::int32_t damage, ::Monster* monster) {
    if (!_data) return;
    RoleBuffGetDamageData data{damage, 0};
    // Each buff receives what the previous one returned, so the order of the list can change the
    // final damage.
    for (const auto& buff : _data->BuffList()) data = buff->HandleGetDamage(data);
    const std::int32_t final = data.Damage();
    // Buffs may bring the damage down to 0; then the event and the sound are left out, but the HP
    // step and the damage number below still run.
    if (final > 0) {
        EventManager::Dispatch(RoleGetDamageEve(final, monster));
        SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::Role_GetDamage);
    }
    // With 30 HP, a final damage of 29 leaves 1, and 30 is death.
    if (final < _data->Hp()) {
        _data->SetHp(_data->Hp() - final);
        GetDamageAnim();
    } else {
        _data->SetHp(0);
        DieAnim();
        SetIsDie(true);
    }
    LossHpTextAnim(final);
}

void Role::Resurrection() {
    SetIsDie(false);
    ResurrectionAnim();
    if (_data) _data->Resurrection();
}

Core::Archive::ActorArchive Role::CreateArchive() const {
    Core::Archive::ActorArchive archive = BaseActor::CreateArchive();
    std::vector<Core::Archive::BuffArchive> buffs;
    if (_data) {
        archive._lv = _data->Lv();
        archive._hp = _data->Hp();
        buffs.reserve(_data->BuffList().size());
        for (const auto& buff : _data->BuffList()) buffs.push_back(buff->CreateArchive());
    }
    // Assigned even when empty, so a role without buffs saves an empty list; ApplyArchiveBuff
    // returns early when a record has no list at all.
    archive._buffArchives = std::move(buffs);
    return archive;
}

void Role::ApplyArchive(const Core::Archive::ActorArchive& archive) {
    SetIsDie(archive._isDie);
    if (_data) _data->ApplyArchive(archive);
}

void Role::ApplyArchiveBuff(const Core::Archive::ActorArchive& archive) {
    if (!_data || !archive._buffArchives) return;
    for (const Core::Archive::BuffArchive& record : *archive._buffArchives) {
        std::unique_ptr<BaseRoleBuff> buff = RoleBuffFactory::GetBuff(record._id, FindBuffSource(record));
        // A record for which the factory makes no buff is skipped, and the remaining ones are
        // still loaded.
        if (!buff) continue;
        // The saved state is applied before the buff is handed over, since the move leaves the
        // local pointer empty.
        buff->ApplyArchive(record);
        _data->AddLoadedBuff(std::move(buff));
    }
}
