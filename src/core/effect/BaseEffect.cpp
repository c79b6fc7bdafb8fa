/*
 * Supplies the common behaviour of effects: default hooks that finish at once, target filters,
 * parameter access, archiving and the projectile sequence. It also ties an effect to its rune's
 * buff changes: finishing APPEAR or loading a save starts the watch, and finishing DISAPPEAR or
 * disposing ends it. When a buff change invalidates the effect's id during the watch, the effect
 * queues its own DISAPPEAR and has the executor run it. Step sequences are started on the
 * executor, not on the effect.
 */
#include "core/effect/BaseEffect.h"

#include <algorithm>
#include <string>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/Conf_TargetIDType.h"
#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/effect/EffectExecutor.h"
#include "core/rune/BaseRune.h"
#include "framework/common/CoroutineUtils.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_TargetGroupType_Enum;
using ConfigData::Conf_TargetIDType_Enum;
using ConfigData::Conf_TriggerType_Enum;

BaseEffect::BaseEffect(ConfigData::Conf_Effect_Struct effectStruct) : _effectStruct(std::move(effectStruct)) {}

// The owning rune outlives its effects' subscriptions (it owns the effects), so there is nothing
// to detach here; Dispose and RemoveFromPlatformFinish detach while the rune is alive.
BaseEffect::~BaseEffect() = default;

void BaseEffect::OnAddToPlatform() { ExecuteFinish(); }
void BaseEffect::OnRemoveFromPlatform() { ExecuteFinish(); }
void BaseEffect::OnBeginRoleRound() { ExecuteFinish(); }
void BaseEffect::OnLottoRuneFinish() { ExecuteFinish(); }
void BaseEffect::OnUsed() { ExecuteFinish(); }
void BaseEffect::OnAfterRoleAttack() { ExecuteFinish(); }
void BaseEffect::OnRoleDie() { ExecuteFinish(); }

void BaseEffect::Dispose() {
    // Detaching reaches into the rune, so the rune must still be alive here. Calling Dispose again
    // changes nothing, since the watch is then already off.
    WatchRuneBuffs(false);
    _isDisposed = true;
}

bool BaseEffect::IDConditionIsSuccess(const BaseRune& rune, std::size_t typeIndex, std::size_t idIndex) const {
    const int type = Param(typeIndex);
    const int id = Param(idIndex);
    // Refused before the id is looked at, so that even id 0, which means any, cannot make this
    // type match.
    if (type == static_cast<int>(Conf_TargetIDType_Enum::FORM_PLATFORM)) {
        Logger::Error("FORM_PLATFORM 不能作为筛选Id参数,只能作为抽取ID参数\n比如谁变身成谁,只能作为第二个ID");
        return false;
    }
    // With parameters {COLOR, 3} only runes whose colour value is 3 pass, while {COLOR, 0} accepts
    // every rune. A row that lacks the id parameter also reads as 0 here.
    if (id == 0) return true;
    switch (static_cast<Conf_TargetIDType_Enum>(type)) {
        case Conf_TargetIDType_Enum::RUNE: return rune.ConfId() == id;
        case Conf_TargetIDType_Enum::ATTRIBUTE: return static_cast<int>(rune.RuneType()) == id;
        case Conf_TargetIDType_Enum::COLOR: return static_cast<int>(rune.RuneColorType()) == id;
        case Conf_TargetIDType_Enum::HIDE_TYPE: return rune.HideType() == id;
        case Conf_TargetIDType_Enum::QUALITY: return static_cast<int>(rune.RuneQuality()) == id;
        case Conf_TargetIDType_Enum::FORM_PLATFORM: break;
    }
    Logger::Error("未实现的目标ID类型,类型: " + std::to_string(type));
    return false;
}

bool BaseEffect::TargetGroupTypeConditionIsSuccess(const BaseRune& rune) const {
    switch (_effectStruct.targetGroupType()) {
        case Conf_TargetGroupType_Enum::ALL: return true;
        // Runes are compared by address, not by configuration id: a second rune of the same kind
        // counts as OTHER. Without an owning rune both SELF and OTHER accept every rune.
        case Conf_TargetGroupType_Enum::SELF: return _rune == nullptr || &rune == _rune;
        case Conf_TargetGroupType_Enum::OTHER: return _rune == nullptr || &rune != _rune;
    }
    // Outside 0–2: a configuration fault the content checker rejects.
    Logger::ErrorFormat("目标组类型超出范围: {0}, 效果ID: {1}", static_cast<int>(_effectStruct.targetGroupType()), Id());
    return false;
}

Core::Archive::EffectArchive BaseEffect::CreateArchive() const {
    Core::Archive::EffectArchive archive;
    FillArchive(archive);
    return archive;
}

void BaseEffect::FillArchive(Core::Archive::EffectArchive& archive) const {
    archive._id = Id();
    // The record may be reused from an earlier save, so old values are dropped first. An override
    // that calls this version must do so before adding its own values.
    archive._intPar.clear();
}

// The base has no state to read from the record. For an item's effect there is no rune to watch,
// so the call does nothing.
void BaseEffect::ApplyArchive(const Core::Archive::EffectArchive&) { WatchRuneBuffs(true); }

void BaseEffect::AddToPlatformFinish() { WatchRuneBuffs(true); }

void BaseEffect::RemoveFromPlatformFinish() { WatchRuneBuffs(false); }

void BaseEffect::RuneOnOnBuffChanged() {
    // Only appear-time effects have something to undo when their id is invalidated; for other
    // triggers the notice is ignored.
    if (_rune == nullptr || TriggerType() != Conf_TriggerType_Enum::APPEAR) return;
    if (!_rune->BuffEffectData().IsInvalidated(Id())) return;
    EffectExecutor* executor = EffectExecutor::Ins();
    if (executor == nullptr) return;
    // Undo once: later buff changes while the id stays invalidated must not queue it again. The
    // APPEAR that follows a lifted invalidation subscribes anew.
    WatchRuneBuffs(false);
    // The queue entry shares ownership, which shared_from_this can give only when the effect is
    // already held by a shared_ptr.
    executor->AddEffect(shared_from_this(), Conf_TriggerType_Enum::DISAPPEAR);
    // The undo is run now instead of being left for the next batch.
    executor->SortAndExecute();
}

void BaseEffect::WatchRuneBuffs(bool watch) {
    // The flag keeps attaching and detaching paired. If a load has already started the watch and
    // APPEAR then finishes, the second call returns here and the rune keeps a single subscription.
    // SetRune does not move the subscription, so the watch must be off before the rune is changed.
    if (_rune == nullptr || watch == _watchingRune) return;
    if (watch) _rune->OnBuffChanged.Attach(this, &BaseEffect::RuneOnOnBuffChanged);
    else _rune->OnBuffChanged.Detach(this, &BaseEffect::RuneOnOnBuffChanged);
    _watchingRune = watch;
}

void BaseEffect::ExecuteFinish() {
    if (EffectExecutor* executor = EffectExecutor::Ins()) executor->ExecuteFinish(*this);
}

engine::RoutineHandle BaseEffect::StartEffectRoutine(engine::Routine routine) {
    EffectExecutor* executor = EffectExecutor::Ins();
    if (executor == nullptr) return {};
    return executor->StartRoutine(std::move(routine));
}

void BaseEffect::CheckConfig(std::size_t paramCount, std::initializer_list<Conf_TriggerType_Enum> accepted) const {
    // The count must match exactly, so surplus parameters are reported as well as missing ones.
    if (_effectStruct.paramDataList().size() != paramCount) Logger::Error("效果参数数量错误,效果ID: " + std::to_string(Id()));
    if (std::find(accepted.begin(), accepted.end(), TriggerType()) == accepted.end()) {
        Logger::ErrorFormat("效果没有实现 {0} 触发逻辑", ConfigData::EnumName(TriggerType()));
    }
}

int BaseEffect::Param(std::size_t index) const {
    const std::vector<int>& params = _effectStruct.paramDataList();
    // For a list {7}, index 0 gives 7 and index 1 gives 0, so a short row never causes a read past
    // the end.
    return index < params.size() ? params[index] : 0;
}

engine::Routine BaseEffect::BasicEffectAnim(PresentationSource from) {
    BattleManager::Presentation().LaunchProjectile(from);
    // The launch does not wait for the flight, so this pause is what makes code after the co_await
    // run at arrival time.
    co_await CoroutineUtils::WaitForSeconds(kProjectileFlyTime);
}

void BaseEffect::BasicEffectAnim(PresentationSource from, std::function<void()> onEnd) {
    StartEffectRoutine(BasicEffectAnimThen(shared_from_this(), from, std::move(onEnd)));
}

// The unnamed parameter is stored in the coroutine frame and holds the effect until the sequence
// ends, even if its owner drops it during the flight. An empty onEnd is allowed.
engine::Routine BaseEffect::BasicEffectAnimThen(std::shared_ptr<BaseEffect>, PresentationSource from, std::function<void()> onEnd) {
    co_await BasicEffectAnim(from);
    if (onEnd) onEnd();
}
