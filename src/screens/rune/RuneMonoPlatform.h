#pragma once
// RuneMonoPlatform: the index of the 16 cell views of the running battle, by cell number
// x + 4 × y, and the views that currently show a rune. The battle creates it (SetCurrent) in its
// Init and drops it in Dispose; the battle screen fills it (Init). Without a screen (a headless
// battle) it holds no views: every lookup answers null and the animations keep only their waits.
// Views are held weakly: a destroyed view reads as missing. Game thread only.

#include <map>
#include <memory>
#include <vector>

#include "core/rune/RuneCell.h"
#include "engine/core/Weak.h"
#include "engine/core/GlobalState.h"

class BaseRune;
class RuneMono;

class RuneMonoPlatform {
public:
    static constexpr int MatriWidth = 4;

    // Null when no battle runs.
    static RuneMonoPlatform* Current() { return _current.get(); }
    static void SetCurrent(std::unique_ptr<RuneMonoPlatform> platform) {
        engine::GlobalState::Register(&ResetCurrent);
        _current = std::move(platform);
    }
    static void ResetCurrent() { _current.reset(); }

    // Stores the views by cell number; the owned list becomes the views that show a rune, in
    // cell-number order.
    void Init(const std::map<int, RuneMono*>& index2RuneMono);

    // The view of cell (x, y) — number x + y × 4 — or null (no such view, or outside the grid).
    RuneMono* Item(int x, int y) const;
    RuneMono* Item(RuneCell pos) const { return Item(pos.x, pos.y); }
    RuneMono* Item(int index) const;
    // The view of the rune's cell, or null (also for a null rune).
    RuneMono* ViewOf(const BaseRune* rune) const;

    const std::map<int, engine::Weak<RuneMono>>& Index2RuneMono() const { return _index2RuneMono; }
    // Views that show a rune, in the order they gained one (destroyed views left out).
    std::vector<RuneMono*> OwnedRuneMonoList() const;

    // Shows `rune` in the view of cell `index`, keeping the owned list in step: a view that
    // showed nothing joins it, a view given none leaves it. No view there: nothing.
    void SetRuneByIndex(int index, std::shared_ptr<BaseRune> rune);
    // The first view in cell-number order that shows no rune, or null.
    RuneMono* GetEmptyRuneMono() const;

private:
    inline static std::unique_ptr<RuneMonoPlatform> _current;

    std::map<int, engine::Weak<RuneMono>> _index2RuneMono;
    std::vector<engine::Weak<RuneMono>> _ownedRuneMonoList;
};
