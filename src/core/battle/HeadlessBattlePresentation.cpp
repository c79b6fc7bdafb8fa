#include "core/battle/HeadlessBattlePresentation.h"

namespace {

// Two steps, as the drawn sequences wait (the sum of two float waits is not always one wait of
// the sum, and frame counts must match the screen's).
engine::Routine WaitInThirds(float time) {
    co_await engine::Wait::Seconds(time / 3);
    co_await engine::Wait::Seconds(2 * time / 3);
}

engine::Routine WaitFor(float time) { co_await engine::Wait::Seconds(time); }

}  // namespace

engine::Routine HeadlessBattlePresentation::RuneTrigger(const BaseRune&, float time) { return WaitFor(time + kTriggerTail); }

engine::Routine HeadlessBattlePresentation::RuneDrop(const BaseRune&, float time) { return WaitInThirds(time); }

engine::Routine HeadlessBattlePresentation::RuneReplace(const BaseRune&, const BaseRune* oldRune, float time) {
    return oldRune == nullptr ? WaitInThirds(time) : WaitFor(time);
}

engine::Routine HeadlessBattlePresentation::RuneDisappear(const BaseRune&, float time) { return WaitInThirds(time); }

engine::Routine HeadlessBattlePresentation::RuneMove(const BaseRune&, const BaseRune&, float time) { return WaitFor(time); }

engine::Routine HeadlessBattlePresentation::PropsTrigger(const BaseProps&, float time) { return WaitFor(time + kTriggerTail); }

// One wait per jump and one for the light that stays on, as the drawn sequence waits.
engine::Routine HeadlessBattlePresentation::RuneSelected(const BaseRune&, int count, bool) {
    for (int i = 0; i < count; ++i) co_await engine::Wait::Seconds(kSelectJumpTime);
    co_await engine::Wait::Seconds(kSelectJumpTime);
}

engine::Routine HeadlessBattlePresentation::RuneReplaceSelect(const BaseRune&, int, float time) { return WaitFor(time); }

engine::Routine HeadlessBattlePresentation::RuneMoveAway(const BaseRune&, const BaseRune&, float time) { return WaitFor(time); }

engine::Routine HeadlessBattlePresentation::RuneMoveHome(const BaseRune&, float time) { return WaitFor(time); }

engine::Routine HeadlessBattlePresentation::GunShot(const BaseRune&, const GunShotLook& look) { return WaitFor(look.bulletMoveTime); }

engine::Routine HeadlessBattlePresentation::WaterGunShot(const BaseRune&) { return WaitFor(kWaterGunFlyTime); }

engine::Routine HeadlessBattlePresentation::MissileShot(const BaseRune&) { return WaitFor(kMissileFlyTime); }

engine::Routine HeadlessBattlePresentation::HenEggBurst(const BaseRune&) { return WaitFor(kHenEggTime); }
