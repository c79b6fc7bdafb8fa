/*
 * Passes a pick of the finished spin from the owning rune to the nearest rune in a configured
 * direction, and onward while the receiver carries an effect of the same kind. OnLottoRuneFinish
 * makes the checks, FindTarget searches the machine, and Chain performs the links one after
 * another. Only the effect that started the chain runs the coroutine; the later ones just supply
 * their rune and direction.
 */
#include "core/effect/lotto/ReplaceRuneByDirectionInLottoResultEffect.h"

#include <algorithm>

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/battle/LottoResult.h"
#include "core/effect/DamageEffectUtils.h"
#include "core/effect/EffectUtils.h"
#include "core/effect/lotto/LottoResultAccess.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_TriggerType_Enum;

ReplaceRuneByDirectionInLottoResultEffect::ReplaceRuneByDirectionInLottoResultEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(1, {Conf_TriggerType_Enum::FINISH_SELECT});
}

void ReplaceRuneByDirectionInLottoResultEffect::OnLottoRuneFinish() {
    LottoResult* result = LottoResultAccess::Current();
    if (TriggerType() != Conf_TriggerType_Enum::FINISH_SELECT || result == nullptr) {
        ExecuteFinish();
        return;
    }
    if (Rune() == nullptr) {
        Logger::Error("ReplaceRuneByDirectionInLottoResultEffect只支持符文使用");
        ExecuteFinish();
        return;
    }
    if (!LottoResultAccess::Contains(*result, *Rune())) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(Chain(shared_from_this()));
}

// Static with the effect as argument, because Chain asks for the target of each link, using that
// link's own rune and p[0].
BaseRune* ReplaceRuneByDirectionInLottoResultEffect::FindTarget(const ReplaceRuneByDirectionInLottoResultEffect& effect) {
    RuneCell step{};
    // Directions 1 and 2 raise and lower y, 3 and 4 lower and raise x. An unknown one has to
    // return here, as a zero step would never leave the start cell.
    switch (effect.Param(0)) {
        case 1: step = {0, 1}; break;
        case 2: step = {0, -1}; break;
        case 3: step = {-1, 0}; break;
        case 4: step = {1, 0}; break;
        default: Logger::Error("未实现的方向??"); return nullptr;
    }
    const RunePlatform* platform = RunePlatform::Current();
    const BaseRune* rune = effect.Rune();
    if (platform == nullptr || rune == nullptr) return nullptr;
    RuneCell cell = rune->Pos();
    while (true) {
        // Moves before looking, so the rune never finds itself. From (1, 1) with p[0] = 4 it tries
        // (2, 1), then (3, 1), passing empty cells until a rune or the edge.
        cell = {cell.x + step.x, cell.y + step.y};
        if (cell.x < 0 || cell.x >= RunePlatform::MatriSize.x || cell.y < 0 || cell.y >= RunePlatform::MatriSize.y) return nullptr;
        if (BaseRune* found = platform->Item(cell)) return found;
    }
}

engine::Routine ReplaceRuneByDirectionInLottoResultEffect::Chain(std::shared_ptr<BaseEffect> keepAlive) {
    IBattlePresentation& presentation = BattleManager::Presentation();
    std::shared_ptr<BaseEffect> current = keepAlive;
    std::vector<const BaseEffect*> used;
    // Each effect acts once per chain, which ends loops: if A points to B and B back to A, the
    // pick goes to B, returns to A and stops there.
    while (current != nullptr && std::find(used.begin(), used.end(), current.get()) == used.end()) {
        used.push_back(current.get());
        // The cast holds because `current` is either this effect or one that passed the
        // dynamic_cast below.
        auto& effect = static_cast<ReplaceRuneByDirectionInLottoResultEffect&>(*current);
        BaseRune* from = effect.Rune();
        BaseRune* target = FindTarget(effect);
        LottoResult* result = LottoResultAccess::Current();
        if (from == nullptr || target == nullptr || result == nullptr) break;
        const int index = LottoResultAccess::IndexOf(*result, *from);
        if (index < 0) break;
        // Taken before the waits, so the target stays valid through them and can be stored in the
        // result.
        std::shared_ptr<BaseRune> targetShared = LottoResultAccess::Shared(*target);
        co_await presentation.RuneTrigger(*from, DamageEffectUtils::kTriggerTime);
        co_await presentation.RuneReplaceSelect(*target, index, kReplaceSelectTime);
        result = LottoResultAccess::Current();
        // The result is fetched again because the battle may have ended or the pick changed during
        // the animations.
        if (result == nullptr || !LottoResultAccess::Contains(*result, *from)) break;
        result->ReplaceSelectedRune(from, targetShared);
        // A rune picked more than once keeps its light until none of its picks is left.
        if (!LottoResultAccess::Contains(*result, *from)) presentation.RuneClearSelectLight(from->Pos());
        co_await presentation.RuneSelected(*target, 1, true);
        co_await EffectUtils::WaitSeconds(kStepWait);
        current = nullptr;
        // With several such effects on the target the last one continues the chain; with none,
        // `current` stays null and the loop ends.
        for (const std::shared_ptr<BaseEffect>& candidate : target->Effects()) {
            if (dynamic_cast<ReplaceRuneByDirectionInLottoResultEffect*>(candidate.get()) != nullptr) current = candidate;
        }
    }
    // Every break leads here, so the starting effect finishes once, however many links were run.
    ExecuteFinish();
}
