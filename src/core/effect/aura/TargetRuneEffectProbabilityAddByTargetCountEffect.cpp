/*
 * Raises the trigger probability of a group of runes by an amount that grows with the size of the
 * group. Recompute counts the targets and sets the same value on each, first when the owner
 * appears and again on later notices. _buffDic links each rune to its buff so that values can be
 * changed in place. The runes own the buffs and the list holds plain pointers to them, so an
 * entry's buff may be used only while its rune lives and still carries it.
 */
#include "core/effect/aura/TargetRuneEffectProbabilityAddByTargetCountEffect.h"

#include "core/effect/EffectUtils.h"
#include "core/effect/buff/ChangeEffectProbabilityBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

TargetRuneEffectProbabilityAddByTargetCountEffect::TargetRuneEffectProbabilityAddByTargetCountEffect(
    const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR});
}

TargetRuneEffectProbabilityAddByTargetCountEffect::~TargetRuneEffectProbabilityAddByTargetCountEffect() { Listen(false); }

void TargetRuneEffectProbabilityAddByTargetCountEffect::OnAddToPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        Recompute();
        Listen(true);
    }
    ExecuteFinish();
}

void TargetRuneEffectProbabilityAddByTargetCountEffect::OnRemoveFromPlatform() {
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) {
        // Walks the list and not the machine, so a rune that has left but is still held somewhere
        // loses its buff too. A destroyed rune locks to null and is passed over.
        for (const Given& given : _buffDic) {
            if (std::shared_ptr<BaseRune> rune = given.rune.lock()) rune->RemoveBuffsBySource(this);
        }
        // The removed buffs leave dangling pointers in these entries, so they must go as well.
        _buffDic.clear();
        Listen(false);
    }
    ExecuteFinish();
}

void TargetRuneEffectProbabilityAddByTargetCountEffect::FillArchive(Core::Archive::EffectArchive& archive) const {
    BaseEffect::FillArchive(archive);
    // A rune that has left the machine never comes back: its buff needs no restoring.
    const RunePlatform* platform = RunePlatform::Current();
    for (const Given& given : _buffDic) {
        std::shared_ptr<BaseRune> rune = given.rune.lock();
        // The pointer comparison makes sure the uid still names this very rune and not another one
        // found under it.
        if (rune != nullptr && platform != nullptr && platform->ItemByUid(rune->Uid()) == rune.get()) archive._intPar.push_back(rune->Uid());
    }
}

void TargetRuneEffectProbabilityAddByTargetCountEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    _buffDic.clear();
    const RunePlatform* platform = RunePlatform::Current();
    // The runes and their buffs must be back before this runs, because each entry is rebuilt from
    // a buff found on its rune.
    for (const int uid : archive._intPar) {
        BaseRune* rune = platform != nullptr ? platform->ItemByUid(uid) : nullptr;
        ChangeEffectProbabilityBuff* found = nullptr;
        if (rune != nullptr) {
            for (const std::unique_ptr<BaseBuff>& buff : rune->Buffs()) {
                auto* probability = dynamic_cast<ChangeEffectProbabilityBuff*>(buff.get());
                // Both tests are needed: another effect may have given the same type of buff, and
                // the entry must point to the one from this effect.
                if (probability != nullptr && buff->EffectSource() == this) {
                    found = probability;
                    break;
                }
            }
        }
        // One failed match does not stop the others. If that rune is a target at the next
        // Recompute, it gets a fresh buff there.
        if (found == nullptr) {
            Logger::Error("未找到?????");
            continue;
        }
        _buffDic.push_back({rune->weak_from_this(), found});
    }
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR) Listen(true);
}

void TargetRuneEffectProbabilityAddByTargetCountEffect::Dispose() {
    Listen(false);
    BaseEffect::Dispose();
}

// Works in two passes, since the number of targets must be known before a value can be set.
void TargetRuneEffectProbabilityAddByTargetCountEffect::Recompute() {
    std::vector<std::shared_ptr<BaseRune>> targets;
    for (const std::shared_ptr<BaseRune>& rune : EffectUtils::Snapshot()) {
        if (IDConditionIsSuccess(*rune) && RunePlatform::RuneIsInRange(Rune(), *rune, EffectStruct().effectRangeType())) {
            targets.push_back(rune);
        }
    }
    // With three targets and p[2] = 5 each gets 15; when a fourth arrives, all four go to 20. The
    // cast keeps the product signed, so a negative p[2] does not wrap around.
    const int addition = static_cast<int>(targets.size()) * Param(2);
    for (const std::shared_ptr<BaseRune>& target : targets) {
        if (Given* given = FindGiven(*target)) {
            given->buff->SetAddition(addition);
            // A changed value does not pass through AddBuff, so the rune is told to work out its
            // buff data again.
            target->CalBuffData();
            continue;
        }
        auto buff = std::make_unique<ChangeEffectProbabilityBuff>(*target, this, addition);
        // The plain pointer is taken before the move below, which empties the unique_ptr.
        _buffDic.push_back({target, buff.get()});
        target->AddBuff(std::move(buff));
    }
}

TargetRuneEffectProbabilityAddByTargetCountEffect::Given* TargetRuneEffectProbabilityAddByTargetCountEffect::FindGiven(
    const BaseRune& rune) {
    for (Given& given : _buffDic) {
        // An expired entry locks to null and so cannot match, even if a new rune has the address
        // of the old one. The returned pointer is valid only until _buffDic next changes.
        if (given.rune.lock().get() == &rune) return &given;
    }
    return nullptr;
}

void TargetRuneEffectProbabilityAddByTargetCountEffect::Listen(bool listen) {
    if (listen == _listening) return;
    if (listen) {
        EventManager::AddListener<AddOrReplaceRuneEve>(this, &TargetRuneEffectProbabilityAddByTargetCountEffect::OnAddOrReplaceRune, 0);
    } else {
        EventManager::RemoveListener<AddOrReplaceRuneEve>(this, &TargetRuneEffectProbabilityAddByTargetCountEffect::OnAddOrReplaceRune);
    }
    _listening = listen;
}

void TargetRuneEffectProbabilityAddByTargetCountEffect::OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) {
    // The owner's own arrival and departure are dealt with by OnAddToPlatform and
    // OnRemoveFromPlatform.
    if (e == nullptr || (Rune() != nullptr && (e->OldRune() == Rune() || e->Rune() == Rune()))) return;
    // The whole group is counted again whichever rune the notice names, so a repeated notice gives
    // the same values and no extra buffs.
    Recompute();
}
