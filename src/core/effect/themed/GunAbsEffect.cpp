/*
 * Runs each shot as its own routine, so EmissionOnceAnim does not wait for the flight, and reports
 * the end through bulletMoveEnd.
 */
#include "core/effect/themed/GunAbsEffect.h"

#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/effect/EffectUtils.h"
#include "core/rune/BaseRune.h"

void GunAbsSpecialEffect::EmissionOnceAnim(std::function<void()> bulletMoveEnd) {
    StartEffectRoutine(Shot(shared_from_this(), std::move(bulletMoveEnd)));
}

engine::Routine GunAbsSpecialEffect::Shot(std::shared_ptr<BaseEffect>, std::function<void()> bulletMoveEnd) {
    const IBattlePresentation::GunShotLook look{BulletFx(), BombFx(), BulletMoveTime(), BombFxLenght(), BulletSoundEffectID()};
    // Without a rune no shot is shown, but the callback still comes after the same flight time.
    if (const BaseRune* rune = Rune()) co_await BattleManager::Presentation().GunShot(*rune, look);
    else co_await EffectUtils::WaitSeconds(look.bulletMoveTime);
    if (bulletMoveEnd) bulletMoveEnd();
}
