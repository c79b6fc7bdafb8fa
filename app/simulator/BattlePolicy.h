#pragma once
// The built-in player's decisions, as pure functions of the battle's model (no views, no
// randomness of their own), so a simulated battle depends only on the seed.
//
// Policy:
//   Rune offer   take a rune that merges with a rune on the machine (the best merge result
//                first), else one that can be used on a rune on the machine, else the highest
//                quality, then the highest base damage, then the lowest record id. Never skip
//                a non-empty offer.
//   Placement    only on cells the machine would highlight for the chosen rune (not full: empty
//                cells, merge targets and use targets; full: every cell). Prefer a merge (best
//                result), then a use (a tool that destroys or takes its target's cell on the
//                weakest target, any other tool on the strongest), then the first empty cell in cell
//                number order (x + 4 × y), and on a full machine replace the weakest rune (lowest
//                damage, then lowest quality, then cell number).
//   Item offer   take it, unless MaxHeldProps items are held already.
//   Item use     between spins, at most one item per role round: an item whose use offers
//                runes while the machine has a free cell; otherwise a held item that has a USE
//                effect, when the current monster is a boss or the role is below half HP.
//   Questions    every yes/no question is answered no (the last-hit video is declined); the
//                leaderboard name dialog is closed without a name.

#include <memory>
#include <optional>
#include <vector>

#include "core/rune/RuneCell.h"

class BaseProps;
class BaseRune;
class BattleManager;
class RunePlatform;

namespace BattlePolicy {

constexpr int MaxHeldProps = 8;

// What a tap on a highlighted cell does with the chosen rune (the cell view's tap rule).
enum class PlacementKind { Place, Merge, Use, Replace };

struct Placement {
    RuneCell cell{};
    PlacementKind kind = PlacementKind::Place;
};

// The machine's highlight rule for the chosen rune `selecting` on cell `cell`: whether the cell
// lights up and what a tap on it does.
std::optional<PlacementKind> HighlightOf(const RunePlatform& platform, const BaseRune& selecting, RuneCell cell);

// The rune to take from an offer (null: skip; only for an empty offer).
std::shared_ptr<BaseRune> ChooseOfferedRune(const std::vector<std::shared_ptr<BaseRune>>& offer, const RunePlatform& platform);

// Where to put the chosen rune; none when no cell lights up.
std::optional<Placement> ChoosePlacement(const RunePlatform& platform, const BaseRune& selecting);

bool ShouldTakeProps(const BattleManager& battle);

// The held item to use now, or null.
BaseProps* ChoosePropsToUse(const BattleManager& battle);

}  // namespace BattlePolicy
