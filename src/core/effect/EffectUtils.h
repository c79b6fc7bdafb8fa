#pragma once
// EffectUtils: the small pieces the rune-changing effect families share — a snapshot of the
// machine, the battle's round number, the two kinds of chance roll, placing a made rune on a
// random empty cell and drawing one rune by an id type and id. Stateless, game thread only.
//
// Chance rolls draw from the global uniform source (engine::Random), never from the battle's
// randomizer: RollPercent succeeds when an integer in [0, 99] is ≤ the percentage (so 0 still
// succeeds once in a hundred); RollRealPercent when a real in [0, 100] is < it.

#include <memory>
#include <vector>

#include "config/ConfigData/Conf_TargetIDType.h"
#include "engine/core/Routine.h"

class BaseRune;

class EffectUtils {
public:
    // The runes on the current machine in machine order (empty without a battle).
    static std::vector<std::shared_ptr<BaseRune>> Snapshot();
    // BattleManager::RoundNumber() of the running battle, 0 without one.
    static int CurrentRound();

    static bool RollPercent(int percent);
    static bool RollRealPercent(float percent);

    // One new rune named by (idType, id) — or any rune when id is 0 and `anyWhenZero` — or null.
    static std::shared_ptr<BaseRune> DrawOne(int idType, int id, bool anyWhenZero = false);
    // Puts `rune` on a random empty cell; false (nothing changes) when the machine is full or gone.
    static bool PlaceOnRandomEmptyCell(std::shared_ptr<BaseRune> rune);

    static engine::Routine WaitSeconds(float seconds);
};
