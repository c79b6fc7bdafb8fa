/*
 * Plays simulated battles one after another, writing a JSON line for each and a summary line at
 * the end. Run calls PlayBattle, which steps the shared runtime until the player reports the
 * battle's end or the frame limit is reached, then copies the counters of player and battle into a
 * result. Results and offer counts gather in members across battles, and the summary is computed
 * from them. A stalled battle ends the run early and makes Run return false, but the summary is
 * still written.
 */
#include "app/simulator/BattleSimulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/simulator/SimulatedBattle.h"
#include "app/simulator/SimulatedPlayer.h"
#include "app/simulator/SimulationEnvironment.h"
#include "core/archive/BattleArchiveManager.h"
#include "core/battle/BattleManager.h"
#include "engine/core/Runtime.h"
#include "framework/common/Logger.h"

namespace {

// Two decimals, so the text is the same wherever the run is repeated.
double Rounded(double value) { return std::round(value * 100.0) / 100.0; }

// Three decimals, and 0 when there is nothing to divide by: 1 of 3 gives 0.333.
double Ratio(int part, int whole) {
    return whole > 0 ? std::round(1000.0 * static_cast<double>(part) / static_cast<double>(whole)) / 1000.0 : 0.0;
}

// The ordered type keeps the keys in the order they are set here. `stalled` is written only when
// true, so a line without it belongs to a battle that did not stall.
nlohmann::ordered_json ToJson(const BattleSimulator::BattleResult& result) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["battle"] = result.battle;
    line["resumed"] = result.resumed;
    line["finished"] = result.finished;
    if (result.stalled) line["stalled"] = true;
    line["passCount"] = result.passCount;
    line["spins"] = result.spins;
    line["items"] = result.items;
    line["itemsUsed"] = result.itemsUsed;
    line["runeOffers"] = result.runeOffers;
    line["damageP50"] = result.damageP50;
    line["damageP95"] = result.damageP95;
    line["gameSeconds"] = Rounded(result.gameSeconds);
    return line;
}

}  // namespace

BattleSimulator::BattleSimulator(SimulationEnvironment& environment, std::ostream& out) : _environment(environment), _out(out) {}

// Nearest rank, without interpolation: for 10, 20, 30, 40 and q = 0.5 the rank is ceil(2.0) = 2
// and the result 20; for q = 0.95 it is ceil(3.8) = 4, giving 40. The clamp keeps q = 0 on the
// first value. The list is taken by value, so sorting leaves the caller's order alone.
std::int64_t BattleSimulator::Quantile(std::vector<std::int64_t> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

BattleSimulator::BattleResult BattleSimulator::PlayBattle(int index, bool resume, std::optional<int> maxSpins) {
    BattleResult result;
    result.battle = index;
    std::shared_ptr<Core::Archive::Archive> archive;
    if (resume) {
        if (std::optional<Core::Archive::Archive> saved = BattleArchiveManager::GetArchive()) {
            archive = std::make_shared<Core::Archive::Archive>(std::move(*saved));
        } else {
            Logger::Warning("模拟: 没有可继续的战斗存档,开始新的战斗");
        }
    }
    // Must be read before the archive is moved into Start, which leaves this pointer null.
    result.resumed = archive != nullptr;

    SimulatedPlayer& player = _environment.Player();
    player.BeginBattle(maxSpins);
    engine::Runtime& runtime = _environment.Runtime();
    {
        // The battle's counters are read inside this block, because the object is destroyed at its
        // end, before the extra frame below.
        SimulatedBattle battle(_environment.Dialogs());
        battle.Start(std::move(archive));
        // False from the runtime means the frame limit came before the player's end of battle.
        result.stalled = !runtime.RunHeadlessUntil([&player] { return player.BattleEnded(); }, MaxFramesPerBattle);
        const SimulatedPlayer::BattleStats& stats = player.Stats();
        result.finished = stats.over;
        result.passCount = battle.Battle().KillMonsterCount();
        result.spins = battle.Battle().RoundNumber();
        result.items = stats.itemsTaken;
        result.itemsUsed = stats.itemsUsed;
        result.damageP50 = Quantile(stats.roleHits, 0.5);
        result.damageP95 = Quantile(stats.roleHits, 0.95);
        result.gameSeconds = stats.gameSeconds;
        result.runeOffers = stats.runeOffers;
        _offers.offers += stats.runeOffers;
        for (const auto& [runeId, count] : stats.runeOfferCounts) {
            // A rune seen for the first time starts at {0, 0}; first counts offers, second picks.
            std::pair<int, int>& total = _offers.byRune[runeId];
            total.first += count.offered;
            total.second += count.picked;
        }
    }
    // The scene's objects go at the end of this frame.
    runtime.StepHeadless();
    return result;
}

bool BattleSimulator::Run(const SimulationOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    // Battles are numbered from 1, and only the first can resume a save.
    for (int i = 1; i <= options.battles; ++i) {
        BattleResult result = PlayBattle(i, options.resume && i == 1, options.maxSpins);
        // Flushed per battle, so a long run can be followed and finished lines are already out if
        // it is interrupted.
        _out << ToJson(result).dump() << '\n' << std::flush;
        _results.push_back(result);
        // Comes after the line is written and the result stored, so the stalled battle still
        // counts in the summary.
        if (result.stalled) break;
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<std::int64_t> passCounts;
    std::int64_t spins = 0;
    bool stalled = false;
    for (const BattleResult& result : _results) {
        passCounts.push_back(result.passCount);
        spins += result.spins;
        stalled = stalled || result.stalled;
    }
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    summary["battles"] = static_cast<int>(_results.size());
    summary["passCountMedian"] = Quantile(passCounts, 0.5);
    summary["passCountQ1"] = Quantile(passCounts, 0.25);
    summary["passCountQ3"] = Quantile(passCounts, 0.75);
    summary["spins"] = spins;
    // The map is ordered by id, so a tie keeps the lower id.
    int mostPicked = 0;
    // Starting at 0 with a strict comparison means that without any pick the id and both shares
    // stay 0.
    std::pair<int, int> mostPickedCount{0, 0};
    for (const auto& [runeId, count] : _offers.byRune) {
        if (count.second > mostPickedCount.second) {
            mostPicked = runeId;
            mostPickedCount = count;
        }
    }
    summary["runeOffers"] = _offers.offers;
    summary["mostPickedRune"] = mostPicked;
    // The two shares differ in their divisor: with 10 offers in all, a rune offered 4 times and
    // picked 3 times gives 0.3 here and 0.75 below.
    summary["mostPickedRuneShare"] = Ratio(mostPickedCount.second, _offers.offers);
    summary["mostPickedRuneWhenOffered"] = Ratio(mostPickedCount.second, mostPickedCount.first);
    summary["wallSeconds"] = Rounded(wallSeconds);
    summary["spinsPerSecond"] = wallSeconds > 0 ? Rounded(static_cast<double>(spins) / wallSeconds) : 0.0;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["summary"] = std::move(summary);
    _out << line.dump() << '\n' << std::flush;
    return !stalled;
}
