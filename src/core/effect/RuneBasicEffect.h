#pragma once
// RuneBasicEffect: the presentation of one rune being placed on the machine or taken off it, run
// through the effect executor like an effect. RunePlatform makes one per change: queued
// (AppendEffectToQueue) ahead of the rune's own appear / disappear effects when nothing runs, or
// played at once (Immediate) when the change is made by a running effect, in which case it does
// not hold the executor. Only its queue entry (or its step sequence) keeps it alive.
//
//   appear:    AddOrReplaceRuneEve(rune, OldRune), then the replace animation (OldRune set) or
//              the drop animation, 0.3 s.
//   disappear: the disappear animation (0.3 s); then, when nothing took the cell meanwhile,
//              AddOrReplaceRuneEve(none, rune); the cell view's scale goes back to 1.
//
// It has an empty configuration record and no owning rune (Rune() stays null), so the
// executor's invalidation test never applies to it. Without views the waits stay.

#include <memory>

#include "core/effect/BaseEffect.h"

class RuneBasicEffect final : public BaseEffect {
public:
    explicit RuneBasicEffect(BaseRune& rune);

    // The rune placed or removed.
    BaseRune& TargetRune() const { return _rune; }
    // The rune the new one replaces (appear only); null for a drop.
    BaseRune* OldRune = nullptr;
    // Played while another effect runs: does not call ExecuteFinish.
    bool Immediate = false;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;

private:
    engine::Routine AddToPlatformSequence(std::shared_ptr<BaseEffect> keepAlive);
    engine::Routine RemoveFromPlatformSequence(std::shared_ptr<BaseEffect> keepAlive);

    BaseRune& _rune;
};
