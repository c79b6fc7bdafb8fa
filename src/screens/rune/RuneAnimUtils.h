#pragma once
// RuneAnimUtils: the timed animation sequences of the rune cells that the spin presentation and
// the effects start and wait for: spin jumps and selection, moves, drop / replace / disappear,
// the effect-trigger pulse and the flight of a pick into its result slot.
//
// Each operation returns a step sequence (engine::Routine) for the caller to start on its host
// (the effect executor, the battle screen) or to co_await inside its own sequence; the sequence
// ends after its last wait. An operation that takes a rune acts on the view of the rune's cell
// (RuneMonoPlatform::Current()->Item(rune->Pos())), looked up when the operation is called. When
// that view is missing (a headless battle, no screen) the tweens are skipped but every wait is
// kept, so a battle takes the same game time with and without its screen. Sounds are
// Conf_MusicDetail ids played through the sound manager. Random draws use engine::Random.
//
// Total waits (seconds of game time): JumpRandom count × 0.2; Selected (count + 1) × 0.2;
// Move time; DropAnim time; ReplaceAnim time; DisappearAnim time; EffectTrigger time + 0.1;
// ReplaceSelect time.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class BaseRune;
class RuneMono;

class RuneAnimUtils {
public:
    // One jump of the spin light.
    static constexpr float kJumpTime = 0.2f;
    // How far ReplaceAnim pushes the two views apart.
    static constexpr float kReplaceOffsetX = 150.0f;
    // Extra wait after the three pulses of EffectTrigger.
    static constexpr float kEffectTriggerTail = 0.1f;
    static constexpr float kChangeIdentityTriggerTime = 0.6f;

    // `count` jumps over the views, never the same view twice in a row: light jump (0.2), sound
    // 2002 when `audioEffect`, wait 0.2. No views: ends at once; one view: JumpRandom of it.
    static engine::Routine JumpRandom(const std::vector<RuneMono*>& list, int count, bool audioEffect = false);
    // `count` jumps of one view; a null view ends at once.
    static engine::Routine JumpRandom(RuneMono* mono, int count, bool audioEffect = false);
    // The jumps of the rune's view, then its light stays on (sound 2003 when `audioEffect`) and
    // a last wait of 0.2. Without the view the waits are kept.
    static engine::Routine Selected(BaseRune* rune, int count, bool audioEffect = false);

    // The anchored position of the rune's view (z = 0); zero without a view.
    static engine::Vector3 CurrentPos(const BaseRune* rune);
    // Brings the view to the front and moves its anchored position to the target's over `time`.
    static engine::Routine Move(BaseRune* rune, BaseRune* target, float time = 0.3f);
    static engine::Routine Move(BaseRune* rune, engine::Vector3 originPos, float time = 0.3f);

    // Front; scale 1.1 → 1.2 over time/3, → 1 over 2·time/3.
    static engine::Routine DropAnim(BaseRune* rune, float time = 0.3f);
    // No old rune: DropAnim. Otherwise the view (already showing `rune`) and a copy showing
    // `oldRune` swap places sideways over `time`; the copy is destroyed at the end.
    static engine::Routine ReplaceAnim(BaseRune* rune, BaseRune* oldRune, float time = 0.3f);
    // Front; scale → 1.2 over time/3, → 0 over 2·time/3 (left at 0; the presentation resets it).
    static engine::Routine DisappearAnim(BaseRune* rune, float time = 0.3f);
    // Front; three pulses 1 → 1.1 → 1 of time/3 each; wait time + 0.1.
    static engine::Routine EffectTrigger(BaseRune* rune, float time = 0.6f);
    // A copy of the cell view showing `rune` flies to the selected-rune slot `slot` of the battle
    // screen (position and size) over `time`, then is destroyed.
    static engine::Routine ReplaceSelect(BaseRune* rune, RuneMono* slot, float time = 0.4f);
};
