#pragma once
// RunePlatform: the slot machine itself, a fixed 4 × 4 grid of cells, each empty or holding one
// rune. It keeps the runes on the grid in placement order, the runes spins must skip, the area
// spins draw from and the rune chosen in the selection dialog that waits to be placed.
//
// All placement goes through it. Adding, replacing (also by a merge result) and removing a rune
// queue the rune's presentation (a RuneBasicEffect) and stage its appear or disappear effects on
// the EffectExecutor in a fixed order; called while an effect runs, the presentation plays at
// once and the staged effects run after the running one.
//
// One platform per battle: the battle creates it (SetCurrent) in its Init and drops it after
// Dispose. It owns the runes on its grid and keeps every rune it ever held (removed or replaced
// ones too) alive until it is destroyed, because their effects may still wait in the queue.
// Game thread only.

#include <functional>
#include <memory>
#include <vector>

#include "config/ConfigData/Conf_EffectRangeType.h"
#include "core/archive/RunePlatformArchive.h"
#include "core/rune/RuneCell.h"
#include "engine/core/GlobalState.h"

class BaseRune;
class LottoResult;

class RunePlatform {
public:
    // Grid width (x) and height (y).
    static constexpr RuneCell MatriSize{4, 4};
    static constexpr int CellCount = MatriSize.x * MatriSize.y;

    RunePlatform();
    // Logs "符文平台已被销毁".
    ~RunePlatform();
    RunePlatform(const RunePlatform&) = delete;
    RunePlatform& operator=(const RunePlatform&) = delete;

    // ---- The platform of the running battle ----------------------------------------------------
    // Null when no battle runs.
    static RunePlatform* Current() { return _current.get(); }
    // Installs the battle's platform (null: drops the current one, which is then destroyed).
    static void SetCurrent(std::unique_ptr<RunePlatform> platform) {
        engine::GlobalState::Register(&ResetCurrent);
        _current = std::move(platform);
    }
    static void ResetCurrent() { _current.reset(); }

    // ---- Lookups --------------------------------------------------------------------------------------
    // The first rune on the grid with that uid, or null.
    BaseRune* ItemByUid(int uid) const;
    // The rune in cell (x, y), or null. A cell outside 0…3 is a caller's fault: an error naming
    // the cell is logged and the answer is null.
    BaseRune* Item(int x, int y) const;
    BaseRune* Item(RuneCell pos) const { return Item(pos.x, pos.y); }
    // The shared handle of the rune in that cell (null when empty or outside, without a log).
    std::shared_ptr<BaseRune> SharedItem(RuneCell pos) const;
    static bool IsInside(RuneCell pos);

    // A copy of the runes on the grid in placement order (callers may change it freely).
    std::vector<std::shared_ptr<BaseRune>> OwnedRune() const { return _ownedRune; }
    // The same list without copying; do not hold it across platform changes.
    const std::vector<std::shared_ptr<BaseRune>>& OwnedRuneView() const { return _ownedRune; }
    int OwnedRuneCount() const { return static_cast<int>(_ownedRune.size()); }
    // A copy of the runes spins skip.
    std::vector<BaseRune*> LottoIgnoreRune() const { return _lottoIgnoreRune; }
    bool IsLottoIgnored(const BaseRune& rune) const;
    // 16 runes on the grid.
    bool IsFull() const { return OwnedRuneCount() >= CellCount; }
    // An empty cell, drawn from the global random source. The grid must not be full (callers
    // test IsFull); on a full grid an error is logged and (0, 0) answers.
    RuneCell GetRandomEmptyPos() const;

    // ---- Changes ----------------------------------------------------------------------------------------
    // Puts `rune` into the cell rune->Pos(), replacing what is there. Placing the chosen rune, or
    // a merge result (the chosen rune merged into it), ends the choice: SelectingRune is cleared
    // (no event). A rune an effect puts on the grid leaves the choice alone: the player still
    // has to place it, and the battle waits for that. With nothing executing, the queue then runs: the rune's presentation (drop, or
    // replace when a rune was there), its appear effects by priority, the old rune's disappear
    // effects (MergeReplaced set first when `mergeReplace`), then `callBack` once the queue has
    // emptied. Called from a running effect, the presentation plays at once, the staged effects
    // run after the running one and `callBack` runs at once (with a warning). A cell outside the
    // grid, or a rune already on the grid, changes nothing: an error is logged, the callback is
    // not called and the answer is false.
    bool AddOrReplaceRune(std::shared_ptr<BaseRune> rune, std::function<void()> callBack, bool mergeReplace = false);
    // Takes `rune` (the one occupying its Pos) off the grid: its disappear presentation, then its
    // disappear effects; the callback as above. The rune is neither disposed nor taken out of the
    // ignore list. Null, or a rune that is not in its cell: error logged, nothing changes, false.
    bool RemoveRune(BaseRune* rune, std::function<void()> callBack);
    // Uses the tool rune `toolRune` on the rune in `cell` (ConfCanUsedEffectDataCache::CanUseTo
    // decides where a tool may go): the tool acts from that cell without being placed — its Pos
    // becomes the cell — and its USE effects run; `callBack` runs once they have (at once when
    // an effect is running). An empty cell or a cell outside the grid changes nothing: an error
    // is logged and the answer is false.
    bool UseRune(const std::shared_ptr<BaseRune>& toolRune, RuneCell cell, std::function<void()> callBack);
    // Spins skip this rune (no duplicates) / no longer skip it.
    void AddLottoIgnoreRune(BaseRune* rune);
    void CancelLottoIgnoreRune(BaseRune* rune);

    // The area spins draw from; plain assignment.
    ConfigData::Conf_EffectRangeType_Enum LottoRange() const { return _lottoRange; }
    void SetLottoRange(ConfigData::Conf_EffectRangeType_Enum range) { _lottoRange = range; }

    // The rune chosen in the selection dialog, waiting to be placed (or used / merged).
    BaseRune* SelectingRune() const { return _selectingRune.get(); }
    const std::shared_ptr<BaseRune>& SelectingRuneShared() const { return _selectingRune; }
    // Stores the rune (kept alive by the platform from now on) and dispatches SelectedRuneEve.
    void SetSelectingRune(std::shared_ptr<BaseRune> rune);
    // No event.
    void SetSelectingRuneToNull() { _selectingRune.reset(); }

    // ---- Spin ---------------------------------------------------------------------------------------------
    // Picks `count` runes with GameRandomizer::LottoOnce into a new result.
    std::unique_ptr<LottoResult> Lotto(int count);

    // ---- Geometry -------------------------------------------------------------------------------------------
    // Whether `rune` lies in `range` around `source` (null: no centre cell); looks at Pos only.
    static bool RuneIsInRange(const BaseRune* source, const BaseRune& rune, ConfigData::Conf_EffectRangeType_Enum range);

    // ---- Save and load ----------------------------------------------------------------------------------------
    Core::Archive::RunePlatformArchive CreateArchive() const;
    // The same into `archive`, a record of an earlier save whose lists keep their capacity.
    void FillArchive(Core::Archive::RunePlatformArchive& archive) const;
    // Pass 1: spin range; every rune rebuilt with its uid, cell, colour and counters, announced with
    // AddOrReplaceRuneEve; the ignore list. No appear effect runs and no presentation is queued.
    // A record whose cell is outside the grid, or whose cell is already taken, is skipped with an error.
    void ApplyArchiveBase(const Core::Archive::RunePlatformArchive& archive);
    // Pass 2: every rune's buffs (after every rune exists, so sources on other runes are found).
    void ApplyArchiveBuff(const Core::Archive::RunePlatformArchive& archive);
    // Pass 3: every rune's effect state.
    void ApplyArchiveEffect(const Core::Archive::RunePlatformArchive& archive);

    // Disposes every rune on the grid (battle end).
    void Dispose();

private:
    static int CellIndex(RuneCell pos) { return pos.x * MatriSize.y + pos.y; }
    // The callback rule shared by placing and removing.
    static void ScheduleCallBack(std::function<void()> callBack);
    void Retain(const std::shared_ptr<BaseRune>& rune);
    void RemoveFromOwned(const BaseRune& rune);

    inline static std::unique_ptr<RunePlatform> _current;

    // Cell (x, y) at x × 4 + y.
    std::vector<std::shared_ptr<BaseRune>> runeMatri;
    std::vector<std::shared_ptr<BaseRune>> _ownedRune;
    std::vector<BaseRune*> _lottoIgnoreRune;
    ConfigData::Conf_EffectRangeType_Enum _lottoRange = ConfigData::Conf_EffectRangeType_Enum::ALL;
    std::shared_ptr<BaseRune> _selectingRune;
    // Every rune that has left the grid (or was selected), kept alive for its queued effects.
    std::vector<std::shared_ptr<BaseRune>> _retiredRunes;
};
