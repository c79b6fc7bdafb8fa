#pragma once
// Plays whole battles one after the other in a SimulationEnvironment, as fast as the CPU allows
// (fixed 1/60 s frames; `runereel --simulate` lets the clock jump over the idle ones, with the same
// result), and reports them as JSON lines:
//   {"battle":1,"resumed":false,"finished":true,"passCount":31,"spins":118,"items":4,
//    "itemsUsed":1,"runeOffers":39,"damageP50":40,"damageP95":212,"gameSeconds":1460.52}
// one per battle (fully determined by the seed and the profile), then
//   {"summary":{"battles":…,"passCountMedian":…,"passCountQ1":…,"passCountQ3":…,"spins":…,
//    "runeOffers":…,"mostPickedRune":…,"mostPickedRuneShare":…,"mostPickedRuneWhenOffered":…,
//    "wallSeconds":…,"spinsPerSecond":…}}
// where only the wall-time fields vary between runs. The pass-count quartiles are by the
// nearest-rank rule. Of the rune offers the player answered over all battles, the most picked rune
// (record id, 0 when no offer was made; the lower id on a tie) is the one it took most often;
// its share is its picks over all offers, and "WhenOffered" its picks over the offers that held it. "finished" is false for a battle left at
// the spin limit (its save stays in the profile). With `resume` the first battle continues the
// profile's saved battle; a save that cannot be read is reported in the log and a new battle is
// played instead ("resumed":false).

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <vector>

class SimulationEnvironment;

struct SimulationOptions {
    int battles = 1;
    std::optional<int> maxSpins;
    bool resume = false;
};

class BattleSimulator {
public:
    // A battle that has not ended after this many frames (over 90 hours of game time) stops the
    // simulation as stalled.
    static constexpr int MaxFramesPerBattle = 20'000'000;

    struct BattleResult {
        int battle = 0;
        bool resumed = false;
        bool finished = false;
        bool stalled = false;
        int passCount = 0;
        int spins = 0;
        int items = 0;
        int itemsUsed = 0;
        std::int64_t damageP50 = 0;
        std::int64_t damageP95 = 0;
        double gameSeconds = 0;
        int runeOffers = 0;
    };

    // The rune offers of all battles played so far.
    struct OfferTotals {
        int offers = 0;
        // rune record id → times offered, times picked
        std::map<int, std::pair<int, int>> byRune;
    };

    BattleSimulator(SimulationEnvironment& environment, std::ostream& out);

    // Plays the battles; false when one stalled.
    bool Run(const SimulationOptions& options);
    const std::vector<BattleResult>& Results() const { return _results; }
    const OfferTotals& Offers() const { return _offers; }

    // Plays one battle (resuming `resume` when it holds a save) and returns its figures.
    BattleResult PlayBattle(int index, bool resume, std::optional<int> maxSpins);

    // The value at quantile q (0…1) of sorted values, by the nearest-rank rule; 0 when empty.
    static std::int64_t Quantile(std::vector<std::int64_t> values, double q);

private:
    SimulationEnvironment& _environment;
    std::ostream& _out;
    std::vector<BattleResult> _results;
    OfferTotals _offers;
};
