#pragma once
// IBattlePresentation: what the battle core asks of the screen that shows it — the animations of
// the machine's cells and of the held items that effects start and wait for. The core calls down
// through this interface only; it never sees a view. The battle screen implements it with the
// cell and item views; headless runs (the simulator, the core's tests) use
// HeadlessBattlePresentation, which keeps every wait and shows nothing, so a battle takes the
// same game time with and without its screen.
//
// Every routine ends after the same total wait in every implementation (seconds of scaled game
// time), so the battle's timing never depends on what is drawn:
//   RuneTrigger   time + 0.1        (three pulses of the cell, then a short tail)
//   RuneDrop      time / 3 + 2·time / 3
//   RuneReplace   time              (oldRune null: as RuneDrop)
//   RuneDisappear time / 3 + 2·time / 3 (the cell is left shrunk; RuneRemoved resets it)
//   RuneMove      time
//   PropsTrigger  time + 0.1
//   RuneSelected      (count + 1) · 0.2 (count jumps of the spin light, then it stays on)
//   RuneReplaceSelect time
//   RuneMoveAway      time
//   RuneMoveHome      time
//   GunShot           look.bulletMoveTime (the bullet's flight; its hit burst outlives it)
//   WaterGunShot      0.5               (the flight; the splash outlives it)
//   MissileShot       0.5               (the flight; the explosion outlives it)
//   HenEggBurst       0.5
// The fire-and-forget calls (RuneRemoved, RuneClearSelectLight, LaunchProjectile,
// AtomicBombBurst, GasTankBurst, VRGlassesBurst) wait for nothing.
// Implementations draw no random numbers (a battle must replay identically by seed).
//
// Game thread only. Routines are started on the caller's host (normally the effect executor) or
// awaited inside its own sequence.

#include "core/rune/RuneCell.h"
#include "engine/core/Routine.h"

class BaseProps;
class BaseRune;

// Where an animation starts: the cell of a rune or the view of a held item (one of the two).
struct PresentationSource {
    const BaseRune* rune = nullptr;
    const BaseProps* props = nullptr;
};

class IBattlePresentation {
public:
    static constexpr float kTriggerTail = 0.1f;

    virtual ~IBattlePresentation() = default;

    // ---- Cells of the machine -----------------------------------------------------------------
    // The effect-trigger pulse of the rune's cell.
    virtual engine::Routine RuneTrigger(const BaseRune& rune, float time) = 0;
    // A rune has just been placed in an empty cell.
    virtual engine::Routine RuneDrop(const BaseRune& rune, float time) = 0;
    // A rune has just replaced `oldRune` in its cell (null: RuneDrop).
    virtual engine::Routine RuneReplace(const BaseRune& rune, const BaseRune* oldRune, float time) = 0;
    // A rune is leaving its cell.
    virtual engine::Routine RuneDisappear(const BaseRune& rune, float time) = 0;
    // The rune at `cell` has left the machine: its cell view returns to its resting look.
    virtual void RuneRemoved(RuneCell cell) = 0;
    // The rune's cell view moves onto `target`'s (a merge).
    virtual engine::Routine RuneMove(const BaseRune& rune, const BaseRune& target, float time) = 0;

    // ---- Held items ---------------------------------------------------------------------------
    virtual engine::Routine PropsTrigger(const BaseProps& props, float time) = 0;

    // ---- Effects ------------------------------------------------------------------------------
    // An effect projectile flies from `from` to the monster (fire and forget: the caller waits
    // the flight itself, so the timing is the same without a screen).
    virtual void LaunchProjectile(PresentationSource from) = 0;

    // ---- Spin result --------------------------------------------------------------------------
    // `count` jumps of the spin light on the rune's cell, then its light stays on (sound of the
    // jumps and of the selection when `audioEffect`).
    virtual engine::Routine RuneSelected(const BaseRune& rune, int count, bool audioEffect) = 0;
    // A copy of the rune's cell flies into the result slot `selectIndex` (0…2) of the spin row.
    virtual engine::Routine RuneReplaceSelect(const BaseRune& rune, int selectIndex, float time) = 0;
    // As RuneMove, for a rune that comes back afterwards: its view remembers where it stands.
    virtual engine::Routine RuneMoveAway(const BaseRune& rune, const BaseRune& target, float time) = 0;
    // The rune's view, moved by RuneMoveAway, goes back to where it stood.
    virtual engine::Routine RuneMoveHome(const BaseRune& rune, float time) = 0;
    // The spin light of the cell at `cell` goes out.
    virtual void RuneClearSelectLight(RuneCell cell) = 0;

    // ---- Special effects ----------------------------------------------------------------------
    // How one gun's shot looks and sounds.
    struct GunShotLook {
        const char* bulletFx;
        const char* bombFx;
        float bulletMoveTime;
        float bombFxLength;
        // Conf_MusicDetail id played at the launch, 0 = silent.
        int soundId;
    };
    // One bullet from the rune's cell to the monster; the hit burst appears when it arrives.
    virtual engine::Routine GunShot(const BaseRune& rune, const GunShotLook& look) = 0;
    // The water jet from the rune's cell to the monster (with its sound), then the splash.
    virtual engine::Routine WaterGunShot(const BaseRune& rune) = 0;
    // The missile from the rune's cell to the monster, then the explosion on the monster.
    virtual engine::Routine MissileShot(const BaseRune& rune) = 0;
    // The atomic bomb over the whole machine, with its sound.
    virtual void AtomicBombBurst(const BaseRune& rune) = 0;
    // The gas tank bursting on the rune's cell, with the bomb sound.
    virtual void GasTankBurst(const BaseRune& rune) = 0;
    // The hen's egg burst on the rune's cell.
    virtual engine::Routine HenEggBurst(const BaseRune& rune) = 0;
    // The VR glasses' particles on the cell a tool rune was used on.
    virtual void VRGlassesBurst(RuneCell cell) = 0;

    // The special effects' flight and burst times.
    static constexpr float kWaterGunFlyTime = 0.5f;
    static constexpr float kMissileFlyTime = 0.5f;
    static constexpr float kHenEggTime = 0.5f;
    static constexpr float kSelectJumpTime = 0.2f;
};
