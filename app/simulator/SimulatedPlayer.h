#pragma once
// The built-in player of the headless simulator: a component on the root node named NodeName
// that plays the running battle only through the entry points a player has — the spin button
// (StartLotto in RoleRound, once the effect queue is idle), the end of the spin presentation
// (LottoFinish after the time the battle screen's presentation takes), taps on the machine's
// highlighted cells for a chosen rune, taps on held items between spins (UsingProps), and the
// answers of the battle's dialogs (SimulatedDialogs, the battle's dialog interface, starts them).
// What it decides is BattlePolicy's; what it measures is kept per battle in Stats().
//
// It acts only on the battle's events, timed waits and the chosen rune, so a headless clock that
// jumps passes over its idle frames (gameSeconds still sums every frame's step).
//
// Presentation timing without a screen (the battle screen's spin presentation): for each pick,
// the jumping light runs over the spin candidates not yet picked in this spin — 5 jumps of 0.2 s
// with several candidates, 2 with one, none without — then 0.2 s for the selected light and the
// IntervalTime constant; a spin that forms a combined skill adds 0.4 + 0.4 + 0.4 s.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

class BaseRune;
class BattleStateChangedEve;
class MonsterGetDamageEve;
class RunePlatform;
class BattleManager;
class BaseProps;

class SimulatedPlayer : public engine::Component {
public:
    static constexpr const char* NodeName = "SimulatedPlayer";
    // Game seconds a player looks at a dialog or at the machine before acting.
    static constexpr float ThinkSeconds = 0.3f;

    // What the player does; the simulator uses the defaults (BattlePolicy), tests switch parts
    // off to drive the battle themselves.
    struct Choices {
        // Spin in every role round and end every spin presentation.
        bool autoSpin = true;
        // Use items between spins.
        bool useItems = true;
        // The answer to every yes/no question.
        bool answerYes = false;
        // Take offered items (within BattlePolicy's limit).
        bool takeProps = true;
    };

    // Dialogs answered in this battle, by kind.
    struct DialogCounts {
        int selectRune = 0;
        int obtainProps = 0;
        int yesNo = 0;
        int verifyName = 0;
        int leaderboard = 0;
    };

    // How often a rune kind was in a rune offer answered by the player, and how often it was the
    // one taken.
    struct OfferCount {
        int offered = 0;
        int picked = 0;
    };

    struct BattleStats {
        int spinsThisRun = 0;
        // Rune offers answered, and per rune record id its OfferCount.
        int runeOffers = 0;
        std::map<int, OfferCount> runeOfferCounts;
        int itemsTaken = 0;
        int itemsUsed = 0;
        std::vector<std::int64_t> roleHits;
        double gameSeconds = 0;
        // The battle reached BattleOver and its leaderboard was closed.
        bool over = false;
        // The battle was left in RoleRound after the spin limit (its save stays).
        bool left = false;
        DialogCounts dialogs;
    };

    // The player of the current Runtime, or null.
    static SimulatedPlayer* Find();

    // Starts measuring a new battle; `maxSpins` leaves it at the first role round after that many
    // spins of this run.
    void BeginBattle(std::optional<int> maxSpins);
    bool BattleEnded() const { return _stats.over || _stats.left; }
    Choices& MutableChoices() { return _choices; }
    const BattleStats& Stats() const { return _stats; }

    // ---- The battle's dialogs (SimulatedDialogs starts these on this component) ----------------
    // Each looks at the dialog for ThinkSeconds, then answers as BattlePolicy decides.
    engine::Routine AnswerRuneOffer(std::function<void()> onClosed);
    // An effect's own offer of `offer` (the same choice rule as the battle's offer).
    engine::Routine AnswerRuneChoice(std::vector<std::shared_ptr<BaseRune>> offer, std::function<void()> onClosed);
    engine::Routine AnswerPropsOffer(std::shared_ptr<BaseProps> props, std::function<void(BaseProps*)> onClosed);
    engine::Routine AnswerYesNo(std::function<void(bool)> onAnswer);
    engine::Routine AnswerName(std::function<void()> onClosed);
    // Closing the leaderboard ends the battle's measurement.
    engine::Routine CloseLeaderboard();

    // Game seconds of the battle screen's presentation of the latest spin (see above).
    static float SpinPresentationSeconds(const BattleManager& battle);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int FramesUntilDue(const engine::IdleSteps& steps, int limit) const override;
    void PassIdleFrames(const engine::IdleSteps& steps, int frames) override;

private:
    // A battle runs and is not over for the player.
    bool Measuring() const;
    // A chosen rune waits to be placed and no placing has begun.
    bool RuneToPlace() const;
    void OnBattleStateChanged(const BattleStateChangedEve* e);
    void OnMonsterGetDamage(const MonsterGetDamageEve* e);

    engine::Routine PlayRoleRound();
    engine::Routine PresentSpin();
    engine::Routine PlaceSelectingRune();

    // Counts an answered rune offer and the rune taken from it (null: none).
    // Chooses from an offer as BattlePolicy decides and makes it the selecting rune.
    void PickFrom(const std::vector<std::shared_ptr<BaseRune>>& offer);
    void CountOffer(const std::vector<std::shared_ptr<BaseRune>>& offer, const BaseRune* chosen);

    // The cell view's tap on `cell` with the chosen rune.
    void TapCell(RunePlatform& platform, const std::shared_ptr<BaseRune>& selecting, int x, int y);

    Choices _choices;
    BattleStats _stats;
    std::optional<int> _maxSpins;
    // The chosen rune already placed (a used tool rune stays the platform's selecting rune).
    std::shared_ptr<BaseRune> _handledRune;
    bool _placing = false;
    bool _propsUsedThisRound = false;
};
