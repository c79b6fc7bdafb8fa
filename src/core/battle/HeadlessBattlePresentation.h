#pragma once
// HeadlessBattlePresentation: the battle's presentation without a screen — every routine keeps
// exactly the waits IBattlePresentation documents and nothing is shown. The battle uses it when
// no screen has been handed over (the simulator, the core's tests); stateless.

#include "core/battle/IBattlePresentation.h"

class HeadlessBattlePresentation final : public IBattlePresentation {
public:
    engine::Routine RuneTrigger(const BaseRune& rune, float time) override;
    engine::Routine RuneDrop(const BaseRune& rune, float time) override;
    engine::Routine RuneReplace(const BaseRune& rune, const BaseRune* oldRune, float time) override;
    engine::Routine RuneDisappear(const BaseRune& rune, float time) override;
    void RuneRemoved(RuneCell) override {}
    engine::Routine RuneMove(const BaseRune& rune, const BaseRune& target, float time) override;
    engine::Routine PropsTrigger(const BaseProps& props, float time) override;
    void LaunchProjectile(PresentationSource) override {}

    engine::Routine RuneSelected(const BaseRune& rune, int count, bool audioEffect) override;
    engine::Routine RuneReplaceSelect(const BaseRune& rune, int selectIndex, float time) override;
    engine::Routine RuneMoveAway(const BaseRune& rune, const BaseRune& target, float time) override;
    engine::Routine RuneMoveHome(const BaseRune& rune, float time) override;
    void RuneClearSelectLight(RuneCell) override {}

    engine::Routine GunShot(const BaseRune& rune, const GunShotLook& look) override;
    engine::Routine WaterGunShot(const BaseRune& rune) override;
    engine::Routine MissileShot(const BaseRune& rune) override;
    void AtomicBombBurst(const BaseRune&) override {}
    void GasTankBurst(const BaseRune&) override {}
    engine::Routine HenEggBurst(const BaseRune& rune) override;
    void VRGlassesBurst(RuneCell) override {}
};
