/*
 * Answers questions about a spin from its current picks, computing everything anew on each call.
 * ConditionSuccessRuneList is the base: it runs each pick through HoldsCondition, and both
 * IsConditionSuccess and GetDamage search the list it returns. Because conditions are handed the
 * whole result, swapping one pick through ReplaceSelectedRune can change the answer for the
 * others. Null picks are skipped throughout.
 */
#include "core/battle/LottoResult.h"

#include <algorithm>

#include "config/ConfCombineSkillDataCache.h"
#include "config/ConfigData/Conf_Condition.h"
#include "config/LanguageMagr.h"
#include "config/TablestoreSingle.h"
#include "core/battle/condition/ConditionHandlerFactory.h"
#include "core/rune/BaseRune.h"
#include "debug/DebugConsole.h"
#include "framework/common/Logger.h"
#include "framework/common/TextFormat.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "engine/core/GlobalState.h"

namespace {

// Two's-complement wrapping: a 64-bit overflow of the total shows as a negative value.
std::int64_t WrappingAdd(std::int64_t a, std::int64_t b) {
    // Added as unsigned because signed overflow is undefined in C++, while unsigned arithmetic
    // wraps; GetDamage then tests the sign of the sum.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

bool HoldsCondition(const BaseRune& rune, const LottoResult& result) {
    const int conditionId = rune.Conf().condition();
    // An id of 0 or below means the rune has no condition. It counts as not fulfilled and logs
    // nothing, unlike an id that the table lacks.
    if (conditionId <= 0) return false;
    const auto* table = ConfigData::TablestoreSingle<ConfigData::Conf_Condition>::ins();
    const ConfigData::Conf_Condition_Struct* condition = table != nullptr ? table->Item(conditionId) : nullptr;
    if (condition == nullptr) {
        Logger::ErrorFormat("条件ID不存在: {0}", conditionId);
        return false;
    }
    const std::unique_ptr<BaseConditionHandler> handler = ConditionHandlerFactory::GetHandlerByCondition(*condition);
    return handler != nullptr && handler->IsSuccess(rune, result);
}

}  // namespace

std::vector<BaseRune*> LottoResult::ConditionSuccessRuneList() const {
    std::vector<BaseRune*> success;
    for (const std::shared_ptr<BaseRune>& rune : _runeList) {
        if (rune && HoldsCondition(*rune, *this)) success.push_back(rune.get());
    }
    return success;
}

bool LottoResult::IsConditionSuccess(const BaseRune& rune) const {
    const std::vector<BaseRune*> success = ConditionSuccessRuneList();
    // Matched by address, so a different rune object with the same configuration does not count.
    return std::find(success.begin(), success.end(), &rune) != success.end();
}

std::int64_t LottoResult::GetDamage() const {
    // Evaluated once, before any damage is summed, so every pick is judged by the same list.
    const std::vector<BaseRune*> success = ConditionSuccessRuneList();
    std::string log = "\n";
    std::int64_t total = 0;
    for (const std::shared_ptr<BaseRune>& rune : _runeList) {
        if (!rune) continue;
        log += rune->Pos().ToString() + " 伤害:\n";
        const std::int64_t damage = rune->GetDamage();
        total = WrappingAdd(total, damage);
        log += TextFormat::Format("\t基本伤害 + Buff伤害共计: {0}\n", damage);
        // With pick damages 10, 20 and 5, and a condition damage of 7 on the second, the total
        // runs 10, 30, 37, 42.
        if (std::find(success.begin(), success.end(), rune.get()) != success.end()) {
            const int conditionDamage = rune->ConditionDamage();
            total = WrappingAdd(total, conditionDamage);
            log += TextFormat::Format("\t条件成立,增加条件伤害: {0}\n", conditionDamage);
        }
        log += TextFormat::Format("\t当前总伤害为: {0}\n", total);
    }
    log += TextFormat::Format("\t<color=#FF1111>结算总伤害为: {0}</color>\n", total);
    log += "^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^\n";
    if (_lastIsPrint) {
        DebugConsole::Warning("Damage", log);
    } else {
        DebugConsole::Print("Damage", log);
    }
    engine::GlobalState::Register(&ResetState);
    _lastIsPrint = !_lastIsPrint;
    // A total of -3 becomes 2147483647, while a positive total above that value is returned
    // unchanged.
    return total < 0 ? OverflowDamage : total;
}

std::string LottoResult::GetSkillName() const {
    std::vector<const IRuneInfo*> runes;
    runes.reserve(_runeList.size());
    for (const std::shared_ptr<BaseRune>& rune : _runeList) {
        if (rune) runes.push_back(rune.get());
    }
    const ConfigData::Conf_CombineSkill_Struct* skill = ConfCombineSkillDataCache::FindItemByRuneList(runes);
    return skill != nullptr ? LanguageMagr::Id2Text(skill->name()) : std::string();
}

void LottoResult::ReplaceSelectedRune(BaseRune* rune, std::shared_ptr<BaseRune> to) {
    // A null `rune` never matches, even if the list holds a null pick. Only the first occurrence
    // of a repeated pick is replaced.
    const auto found = std::find_if(_runeList.begin(), _runeList.end(),
                                    [rune](const std::shared_ptr<BaseRune>& pick) { return rune != nullptr && pick.get() == rune; });
    if (found == _runeList.end()) {
        Logger::Error("结果替换出错!");
        return;
    }
    _runeList.erase(found);
    // Taken before the move, which leaves `to` empty; the event still needs the pointer.
    BaseRune* added = to.get();
    _runeList.push_back(std::move(to));
    // Dispatched after the list is updated, so listeners already see the new picks. Replacing A by
    // D in A, B, C gives B, C, D.
    Orvel::Event::EventManager::Dispatch(ReplaceLottoResultRuneEve(rune, added));
}
