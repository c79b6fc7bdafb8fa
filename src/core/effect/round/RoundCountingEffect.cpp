/*
 * Stores a single number, the round in which the interval began, and works out the rest from it on
 * demand, so a changed reduction counts in the middle of an interval. Placement starts the
 * interval; each round start refreshes the countdown and calls TryAct, where the subclass tests
 * IntervalPassed and restarts the interval.
 */
#include "core/effect/round/RoundCountingEffect.h"

#include <algorithm>

#include "core/effect/EffectUtils.h"
#include "core/rune/BaseRune.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_TriggerType_Enum;

RoundCountingEffect::RoundCountingEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : BaseEffect(effectStruct) {}

void RoundCountingEffect::SetRune(BaseRune* rune) {
    BaseEffect::SetRune(rune);
    if (rune != nullptr) rune->SetEffectNeedRoundNum(Param(2));
}

void RoundCountingEffect::OnAddToPlatform() {
    const Conf_TriggerType_Enum trigger = TriggerType();
    // Other trigger types, such as USE, get no interval at placement; a subclass that counts for
    // them has to start it itself.
    if (trigger != Conf_TriggerType_Enum::APPEAR && trigger != Conf_TriggerType_Enum::ROUND_BEGIN &&
        trigger != Conf_TriggerType_Enum::DISAPPEAR) {
        ExecuteFinish();
        return;
    }
    StartIntervalNow();
    ShowCountdown(true);
    OnCountdownShown();
    if (trigger != Conf_TriggerType_Enum::APPEAR) {
        ExecuteFinish();
        return;
    }
    // A non-zero interval is logged but not corrected: TryAct then runs with 0 rounds passed, and
    // its IntervalPassed test fails.
    if (ConfRound() != 0) Logger::Error("置入机台时,前置回合数必须是0");
    TryAct();
}

void RoundCountingEffect::OnBeginRoleRound() {
    if (TriggerType() != Conf_TriggerType_Enum::ROUND_BEGIN) {
        ExecuteFinish();
        return;
    }
    ShowCountdown();
    TryAct();
}

void RoundCountingEffect::FillArchive(Core::Archive::EffectArchive& archive) const {
    BaseEffect::FillArchive(archive);
    archive._intPar.push_back(_round.value_or(-1));
}

void RoundCountingEffect::ApplyArchive(const Core::Archive::EffectArchive& archive) {
    BaseEffect::ApplyArchive(archive);
    // An empty list and a stored −1 both mean that no interval has started, which leaves 0 usable
    // as a real start round.
    const int stored = archive._intPar.empty() ? -1 : archive._intPar.front();
    _round = stored < 0 ? std::nullopt : std::optional<int>(stored);
    if (!ShowsCountdownOnLoad()) return;
    ShowCountdown(true);
    OnCountdownShown();
}

int RoundCountingEffect::ConfRound() const {
    const int configured = Param(2);
    if (configured <= 0) return 0;
    const int reduce = Rune() != nullptr ? Rune()->BuffEffectData().RoundNumReduce : 0;
    // With p[2] = 3, a reduction of 1 gives 2 and a reduction of 5 gives 1; a reduction cannot
    // turn a counted effect into an immediate one.
    return std::max(configured - reduce, 1);
}

int RoundCountingEffect::LeftRound() const {
    if (!_round) return ConfRound();
    // With a start in round 4 and ConfRound 3, round 5 shows 2 and round 7 shows 0, the same round
    // in which IntervalPassed becomes true.
    return std::max(0, *_round + ConfRound() - CurrentRound());
}

// False before the interval has started, even when ConfRound is 0.
bool RoundCountingEffect::IntervalPassed() const { return _round && CurrentRound() - *_round >= ConfRound(); }

void RoundCountingEffect::RestartInterval() {
    StartIntervalNow();
    ShowCountdown();
}

void RoundCountingEffect::ShowCountdown(bool keepNonZero) {
    BaseRune* rune = Rune();
    if (rune == nullptr) return;
    const int left = LeftRound();
    if (keepNonZero && left == 0 && rune->EffectNeedRoundNum() != 0) return;
    rune->SetEffectNeedRoundNum(left);
}

int RoundCountingEffect::CurrentRound() { return EffectUtils::CurrentRound(); }
