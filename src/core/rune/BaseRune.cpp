/*
 * Builds a rune from its table row, folds its buffs into damage, effect and colour values, queues
 * its effects when battle moments come, and copies its state to and from a save record. The buff
 * list is the source and the two buff records are derived from it, so adding, removing or
 * restoring buffs ends in CalBuffData. Battle moments run through StageAll into
 * AddToEffectExecutor, which consults the effect record the last recomputation left. Restoring is
 * split into ApplyArchive for colour and counters, ApplyArchiveEffect for effects, and
 * ApplyArchiveBuff, which looks up source effects on other runes and so needs those runes in
 * place.
 */
#include "core/rune/BaseRune.h"

#include <algorithm>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/Conf_Effect.h"
#include "config/LanguageMagr.h"
#include "config/TablestoreSingle.h"
#include "core/archive/RecordFill.h"
#include "core/battle/BattleManager.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/BaseEffect.h"
#include "core/effect/EffectExecutor.h"
#include "core/effect/EffectFactory.h"
#include "core/effect/buff/BaseBuff.h"
#include "core/effect/buff/BuffFactory.h"
#include "core/rune/RuneBuffAttributeData.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"

namespace {

using ConfigData::Conf_RuneColorType_Enum;
using ConfigData::Conf_TriggerType_Enum;

// Empty slots are skipped, and with duplicate ids the earliest entry wins. The pointer is borrowed
// from the list's shared handle; the caller gets no ownership.
BaseEffect* FirstEffectWithId(const std::vector<std::shared_ptr<BaseEffect>>& effects, int effectId) {
    const auto found = std::find_if(effects.begin(), effects.end(), [effectId](const std::shared_ptr<BaseEffect>& effect) {
        return effect && effect->Id() == effectId;
    });
    return found == effects.end() ? nullptr : found->get();
}

}  // namespace

// ---- Construction -----------------------------------------------------------------------------------

BaseRune::BaseRune(int confId) : BaseRune(NextUId(), confId) {}

// _confId has to be set before the body runs, because Conf() looks the row up by it. A missing row
// still gives a rune, one with zero base damage and no effects.
BaseRune::BaseRune(int uid, int cid) : _uid(uid), _confId(cid) {
    _runeColorType = Conf().color();
    _buffDamageData = RuneBuffDamageData::NewInstance(Conf().baseDamage());
    _buffEffectData = RuneBuffEffectData::NewInstance();
    InitEffect();
}

BaseRune::~BaseRune() {
    // Effects may outlive their rune in the executor's queue: let them see that it is gone.
    for (const std::shared_ptr<BaseEffect>& effect : _effects) {
        // The test on Rune() leaves alone an effect that has been bound to another rune since.
        if (effect && effect->Rune() == this) effect->SetRune(nullptr);
    }
}

void BaseRune::InitEffect() {
    const std::vector<int>& effectIds = Conf().effect();
    if (effectIds.empty()) return;
    const auto* effectTable = ConfigData::TablestoreSingle<ConfigData::Conf_Effect>::ins();
    for (std::size_t i = 0; i < effectIds.size(); ++i) {
        // A missing table and an unknown id take the same path: the entry is logged with its index
        // and skipped. _effects can therefore be shorter than the configured list: ids 5, 9, 7
        // with 9 missing give two effects, and index 1 is then 7.
        const ConfigData::Conf_Effect_Struct* row = effectTable != nullptr ? effectTable->Item(effectIds[i]) : nullptr;
        if (row == nullptr) {
            Logger::ErrorFormat("效果ID错误PropsID: {0},错误EffectID索引: {1}", _confId, i);
            continue;
        }
        std::shared_ptr<BaseEffect> effect = EffectFactory::GetEffect(*row);
        if (!effect) continue;
        effect->SetRune(this);
        _effects.push_back(std::move(effect));
    }
}

// ---- Configuration ------------------------------------------------------------------------------------

const ConfigData::Conf_Rune_Struct& BaseRune::Conf() const {
    // Static, so that the reference returned for a missing row stays valid after the call.
    static const ConfigData::Conf_Rune_Struct kMissing;
    const auto* runes = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins();
    const ConfigData::Conf_Rune_Struct* row = runes != nullptr ? runes->Item(_confId) : nullptr;
    if (row == nullptr) {
        Logger::ErrorFormat("符文配置不存在, 符文ID: {0}", _confId);
        return kMissing;
    }
    return *row;
}

std::string BaseRune::Name() const { return LanguageMagr::Id2Text(Conf().name()); }

std::string BaseRune::SkillDes() const {
    const int textId = Conf().skillDes();
    return textId == 0 ? std::string() : LanguageMagr::Id2Text(textId);
}

std::string BaseRune::ComposeDes() const {
    const int textId = Conf().composeDes();
    return textId == 0 ? std::string() : LanguageMagr::Id2Text(textId);
}

// ---- State -------------------------------------------------------------------------------------------------

void BaseRune::SetRuneColorType(Conf_RuneColorType_Enum color) {
    _runeColorType = color;
    OnAttributeChanged.Invoke();
}

void BaseRune::SetColorToOrigin() { SetRuneColorType(Conf().color()); }

void BaseRune::SetEffectNeedRoundNum(int value) {
    _effectNeedRoundNum = value;
    OnAttributeChanged.Invoke();
}

void BaseRune::SetEffectNeedBulletNum(int value) {
    _effectNeedBulletNum = value;
    OnAttributeChanged.Invoke();
}

std::int64_t BaseRune::GetDamage() const {
    const std::int64_t damage = _buffDamageData.FinallyDamage;
    // The clamp works on reading: a total of −30 answers 0 here, while the stored record keeps
    // −30.
    return damage < 0 ? 0 : damage;
}

BaseEffect* BaseRune::FindEffectByConfId(int effectId) const { return FirstEffectWithId(_effects, effectId); }

int BaseRune::EffectConfIdAt(int index) const {
    // A bad index answers 0. A good one is dereferenced without a null test, which holds because
    // InitEffect and AddEffectForTests both refuse null effects.
    if (index < 0 || index >= EffectCount()) return 0;
    return _effects[static_cast<std::size_t>(index)]->Id();
}

void BaseRune::AddEffectForTests(std::shared_ptr<BaseEffect> effect) {
    if (!effect) return;
    effect->SetRune(this);
    _effects.push_back(std::move(effect));
}

// ---- Buffs ---------------------------------------------------------------------------------------------------

void BaseRune::AddBuff(std::unique_ptr<BaseBuff> buff) {
    if (!buff) return;
    // This function owns the buff by now, so a refused one is destroyed on return.
    if (&buff->Rune() != this) {
        Logger::ErrorFormat("Buff不属于这个符文, Buff: {0}, 符文UID: {1}", buff->ClassName(), _uid);
        return;
    }
    // Taken before the move, since `buff` is empty afterwards; the object itself stays put even if
    // the vector grows. The buff is already in the list when OnAdd runs, and the recomputation
    // comes last so that whatever OnAdd changed in it counts.
    BaseBuff& added = *buff;
    _buffs.push_back(std::move(buff));
    added.OnAdd();
    CalBuffData();
}

void BaseRune::RemoveBuff(const BaseBuff& buff) {
    // Matches by address, so that two buffs of the same kind are told apart.
    const auto isBuff = [&buff](const std::unique_ptr<BaseBuff>& held) { return held.get() == &buff; };
    auto found = std::find_if(_buffs.begin(), _buffs.end(), isBuff);
    if (found == _buffs.end()) {
        Logger::ErrorFormat("符文上没有这个Buff, Buff: {0}, 符文UID: {1}", buff.ClassName(), _uid);
        return;
    }
    (*found)->OnRemove();
    // OnRemove may have changed the rune; find the entry again before taking it out.
    found = std::find_if(_buffs.begin(), _buffs.end(), isBuff);
    // Gone already means that OnRemove led to a nested removal, which has done its own
    // recomputation.
    if (found == _buffs.end()) return;
    // The local keeps the buff alive through the erase and the recomputation, and with it the
    // reference the caller passed in. The caller must not use that reference once this function
    // returns.
    const std::unique_ptr<BaseBuff> removed = std::move(*found);
    _buffs.erase(found);
    CalBuffData();
}

int BaseRune::RemoveBuffsBySource(const BaseEffect* source) {
    // A restored buff can be made with a null source, so matching on null could sweep up buffs
    // that have nothing to do with each other.
    if (source == nullptr) return 0;
    int removed = 0;
    // Going backwards keeps the lower indices valid while entries leave: with matches at 1 and 3
    // of four buffs, i runs 3, 2, 1, 0 and meets both.
    for (std::size_t i = _buffs.size(); i-- > 0;) {
        // The bound is tested again because RemoveBuff runs OnRemove, which may have shortened the
        // list further.
        if (i >= _buffs.size() || _buffs[i]->EffectSource() != source) continue;
        RemoveBuff(*_buffs[i]);
        ++removed;
    }
    return removed;
}

void BaseRune::CalBuffData() {
    // Starting from the base damage each time means a removed buff leaves no trace in the damage.
    // Each handler gets what the one before it returned, so order can matter: from 10, a buff
    // adding 5 and then one doubling would give 30, the other way round 25.
    RuneBuffDamageData damage = RuneBuffDamageData::NewInstance(Conf().baseDamage());
    RuneBuffEffectData effectData = RuneBuffEffectData::NewInstance();
    RuneBuffAttributeData attribute;
    for (const std::unique_ptr<BaseBuff>& buff : _buffs) {
        damage = buff->HandleDamage(std::move(damage));
        effectData = buff->HandleEffectAttribute(std::move(effectData));
        attribute = buff->HandleAttribute(std::move(attribute));
    }
    // Both records are stored before the colour is set, so that listeners to the colour notice
    // already read the new values.
    _buffDamageData = std::move(damage);
    _buffEffectData = std::move(effectData);
    // When no buff sets a colour the current one stands; going back to the configured colour takes
    // SetColorToOrigin.
    if (attribute.RuneColorType) SetRuneColorType(*attribute.RuneColorType);
    OnBuffChanged.Invoke();
}

// ---- Battle moments --------------------------------------------------------------------------------------------

void BaseRune::StageAll(Conf_TriggerType_Enum triggerType) {
    // Staging only queues; walked by index all the same, so that a list changed meanwhile cannot
    // break the walk.
    for (std::size_t i = 0; i < _effects.size(); ++i) AddToEffectExecutor(_effects[i], triggerType);
}

// These moments differ in trigger type alone. StageAll passes every effect on without asking
// whether it answers to that type.
void BaseRune::OnAddToPlatform() { StageAll(Conf_TriggerType_Enum::APPEAR); }
void BaseRune::OnRemoveFromPlatform() { StageAll(Conf_TriggerType_Enum::DISAPPEAR); }
void BaseRune::OnBeginRoleRound() { StageAll(Conf_TriggerType_Enum::ROUND_BEGIN); }
void BaseRune::OnLottoRuneFinish() { StageAll(Conf_TriggerType_Enum::FINISH_SELECT); }
void BaseRune::OnUsed() { StageAll(Conf_TriggerType_Enum::USE); }
void BaseRune::OnAfterRoleAttack() { StageAll(Conf_TriggerType_Enum::AFTER_ROLE_ATTACK); }
void BaseRune::OnRoleDie() { StageAll(Conf_TriggerType_Enum::ROLE_DIE); }

void BaseRune::AddToEffectExecutor(const std::shared_ptr<BaseEffect>& effect, Conf_TriggerType_Enum triggerType) {
    // The filter works at the moment of staging; an entry that is already queued is not withdrawn
    // here.
    if (!effect || _buffEffectData.IsInvalidated(effect->Id())) return;
    EffectExecutor* executor = EffectExecutor::Ins();
    if (executor == nullptr) return;
    executor->AddEffect(effect, triggerType);
}

// ---- Save and load -----------------------------------------------------------------------------------------------

Core::Archive::RuneArchive BaseRune::CreateArchive() const {
    Core::Archive::RuneArchive archive;
    FillArchive(archive);
    return archive;
}

void BaseRune::FillArchive(Core::Archive::RuneArchive& archive) const {
    archive._uid = _uid;
    archive._cid = _confId;
    // The current colour is saved, not the configured one, so a colour changed in play survives a
    // load.
    archive._colorType = static_cast<int>(_runeColorType);
    // ApplyArchive does not read the cell back; code that restores a rune has to set it from the
    // record.
    archive._posX = _pos.x;
    archive._posY = _pos.y;
    archive._effectNeedBulletNum = _effectNeedBulletNum;
    archive._effectNeedRoundNum = _effectNeedRoundNum;
    Core::Archive::FillEach(archive._effectArchives, _effects,
                            [](const BaseEffect& effect, Core::Archive::EffectArchive& record) { effect.FillArchive(record); });
    Core::Archive::FillEach(archive._buffArchives, _buffs,
                            [](const BaseBuff& buff, Core::Archive::BuffArchive& record) { buff.FillArchive(record); });
}

void BaseRune::ApplyArchive(const Core::Archive::RuneArchive& archive) {
    // Taking the larger value keeps new runes off uids already in use. With the counter at 12,
    // loading uid 40 makes the next new rune 41, while loading uid 7 changes nothing.
    _currentUId = std::max(_currentUId, archive._uid);
    SetEffectNeedRoundNum(archive._effectNeedRoundNum);
    SetEffectNeedBulletNum(archive._effectNeedBulletNum);
    // The saved number is checked before the cast, so that a value naming no colour cannot get
    // into _runeColorType.
    if (ConfigData::IsEnumMember<Conf_RuneColorType_Enum>(archive._colorType)) {
        SetRuneColorType(static_cast<Conf_RuneColorType_Enum>(archive._colorType));
    } else {
        Logger::ErrorFormat("存档中的符文颜色错误: {0}, 符文UID: {1}", archive._colorType, _uid);
        SetColorToOrigin();
    }
}

BaseEffect* BaseRune::FindBuffSource(const Core::Archive::BuffArchive& archive) const {
    // Uids start at 1, so 0 is free to mean that the source is not a rune; the held items are
    // searched then. The effect id alone would not do, as several runes can carry the same effect.
    if (archive._effectSourceRune != 0) {
        const RunePlatform* platform = RunePlatform::Current();
        const BaseRune* sourceRune = platform != nullptr ? platform->ItemByUid(archive._effectSourceRune) : nullptr;
        return sourceRune != nullptr ? sourceRune->FindEffectByConfId(archive._effect) : nullptr;
    }
    if (!BattleManager::HasIns()) return nullptr;
    const BaseProps* props = BattleManager::Ins()->FindProps(archive._effectSourceProps);
    return props != nullptr ? FirstEffectWithId(props->EffectListReadOnly(), archive._effect) : nullptr;
}

void BaseRune::ApplyArchiveBuff(const Core::Archive::RuneArchive& archive) {
    for (const Core::Archive::BuffArchive& record : archive._buffArchives) {
        // Saved buffs are appended to what the rune already holds, so a second call with the same
        // record would double them. A source that is not found is passed on as null and the buff
        // is still made.
        std::unique_ptr<BaseBuff> buff = BuffFactory::GetBuff(record._id, *this, FindBuffSource(record));
        if (!buff) continue;
        // Both calls come before the recomputation below, which has to see the buff's restored
        // state.
        buff->KeepUnresolvedSource(record);
        buff->ApplyArchive(record);
        _buffs.push_back(std::move(buff));
    }
    // A restored buff that sets a colour overrides the one ApplyArchive put back.
    CalBuffData();
}

void BaseRune::ApplyArchiveEffect(const Core::Archive::RuneArchive& archive) {
    for (const Core::Archive::EffectArchive& record : archive._effectArchives) {
        if (BaseEffect* effect = FindEffectByConfId(record._id)) effect->ApplyArchive(record);
    }
}

void BaseRune::Dispose() {
    // The lists are left filled, so pointers to these effects and buffs do not dangle because of
    // this call.
    for (const std::shared_ptr<BaseEffect>& effect : _effects) effect->Dispose();
    for (const std::unique_ptr<BaseBuff>& buff : _buffs) buff->Dispose();
}
