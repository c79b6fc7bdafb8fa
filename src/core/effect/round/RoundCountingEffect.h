#pragma once
// RoundCountingEffect: the round counter shared by the effects that act every N role rounds and
// show the rounds left on their rune (types 5, 6, 7, 8). The interval starts at placement (or at
// load) and restarts at each action; the countdown on the rune (BaseRune::EffectNeedRoundNum)
// reaches 0 in the round in which the action happens.
//
//   ConfRound = 0 when p[2] ≤ 0, else max(p[2] − the rune's RoundNumReduce, 1)
//   LeftRound = ConfRound before the interval started, else max(0, start + ConfRound − round)
//
// Subclasses call the counting steps from their hooks and implement the action in TryAct. Saved:
// _intPar = [interval start, or −1 before it started].

#include <optional>

#include "core/effect/BaseEffect.h"

class RoundCountingEffect : public BaseEffect {
public:
    // Setting the owner also shows p[2] on it.
    void SetRune(BaseRune* rune) override;

    void OnAddToPlatform() override;
    void OnBeginRoleRound() override;

    void FillArchive(Core::Archive::EffectArchive& archive) const override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;

    int ConfRound() const;
    int LeftRound() const;
    // The battle round at which the current interval started.
    std::optional<int> StartRound() const { return _round; }

protected:
    explicit RoundCountingEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    // The action after the counting (ends the effect's turn itself).
    virtual void TryAct() = 0;
    // Called once the countdown has been shown at placement or load (type 5 watches its buffs).
    virtual void OnCountdownShown() {}
    // Whether ApplyArchive shows the countdown (types 6 and 8 without a rune do not).
    virtual bool ShowsCountdownOnLoad() const { return Rune() != nullptr; }

    // The interval has run: it started and ConfRound rounds have passed since.
    bool IntervalPassed() const;
    // A new interval starts now; the countdown shows it.
    void RestartInterval();
    void StartIntervalNow() { _round = CurrentRound(); }
    // EffectNeedRoundNum = LeftRound (when there is a rune); `keepNonZero`: a non-zero countdown
    // is not overwritten with 0.
    void ShowCountdown(bool keepNonZero = false);

    static int CurrentRound();

private:
    std::optional<int> _round;
};
