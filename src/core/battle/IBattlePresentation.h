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
};
