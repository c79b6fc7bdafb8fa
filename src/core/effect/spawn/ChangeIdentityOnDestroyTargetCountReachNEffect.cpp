/*
 * Keeps a running total of destroyed runes across rounds and saves, and changes the owner's
 * identity when the total is high enough. OnBeginRoleRound starts Run, which awaits the pulse, the
 * removal time and the change in turn before it ends the effect's turn with ExecuteFinish.
 */
#include "core/effect/spawn/ChangeIdentityOnDestroyTargetCountReachNEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/RuneBasicEffectData.h"
#include "core/effect/RuneIdentityChange.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"

using ConfigData::Conf_TriggerType_Enum;

ChangeIdentityOnDestroyTargetCountReachNEffect::ChangeIdentityOnDestroyTargetCountReachNEffect(
    const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(5, {Conf_TriggerType_Enum::ROUND_BEGIN});
}

void ChangeIdentityOnDestroyTargetCountReachNEffect::OnBeginRoleRound() {
    if (TriggerType() != Conf_TriggerType_Enum::ROUND_BEGIN || Rune() == nullptr) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(Run(shared_from_this()));
}

void ChangeIdentityOnDestroyTargetCountReachNEffect::FillArchive(Core::Archive::EffectArchive& archive) const {
    BaseEffect::FillArchive(archive);
    archive._intPar.push_back(_count);
}

void ChangeIdentityOnDestroyTargetCountReachNEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    // An archive without integers restarts the count at zero.
    _count = archive._intPar.empty() ? 0 : archive._intPar.front();
}

// The unnamed shared pointer lives in the coroutine frame and keeps this effect alive across the
// awaits.
engine::Routine ChangeIdentityOnDestroyTargetCountReachNEffect::Run(std::shared_ptr<BaseEffect>) {
    BaseRune& owner = *Rune();
    for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) {
        if (!RunePlatform::RuneIsInRange(&owner, *rune, EffectStruct().effectRangeType()) || !IDConditionIsSuccess(*rune)) continue;
        ++_count;
        co_await DamageEffectUtils::OwnerTrigger(*this);
        // The rune may have left its cell during the pulse, so only the same object still lying
        // there is removed.
        if (RunePlatform* platform = RunePlatform::Current(); platform != nullptr && platform->Item(rune->Pos()) == rune.get()) {
            platform->RemoveRune(rune.get(), {});
        }
        co_await EffectUtils::WaitSeconds(RuneBasicEffectData::RemoveFromPlatformAnimTime);
        break;
    }
    // Tested even in a round without a match. With p[2] = 3, a restored count of 2 and one match
    // give 3, and the change follows in this run.
    if (_count >= Param(2)) {
        co_await RuneIdentityChange::ChangeIdentity(owner, owner, static_cast<ConfigData::Conf_TargetIDType_Enum>(Param(3)), Param(4));
    }
    ExecuteFinish();
}
