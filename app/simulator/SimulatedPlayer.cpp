/*
 * Plays a battle by reacting to its state changes and gathers the figures for it. Entering
 * RoleRound starts a routine that may use an item and then spins; entering Lotto starts one that
 * waits out the presentation and ends the spin. Update watches for a newly chosen rune and starts
 * its placing, while the dialog routines answer offers and can set that rune. The routines share
 * _handledRune, _placing and the statistics, and they look the battle up again after a wait
 * because it may have changed or gone. BeginBattle must run before each battle to clear this
 * state.
 */
#include "app/simulator/SimulatedPlayer.h"

#include <algorithm>

#include "app/simulator/BattlePolicy.h"
#include "config/ConfGameConstDataCache.h"
#include "config/ConfRuneDataCache.h"
#include "core/battle/BattleManager.h"
#include "core/battle/BattleStateEnum.h"
#include "core/battle/LottoResult.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/EffectExecutor.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizer.h"
#include "core/rune/RunePlatform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using Orvel::Event::EventManager;

namespace {

const engine::Wait::Seconds kThink{SimulatedPlayer::ThinkSeconds};

BattleManager* Battle() { return BattleManager::HasIns() ? BattleManager::Ins() : nullptr; }

// Nothing runs, waits to start or waits in the effect queue.
bool EffectsIdle() {
    // Without an executor nothing can be pending, so a routine waiting for idle effects is
    // released instead of waiting forever.
    if (!EffectExecutor::HasIns()) return true;
    const EffectExecutor& executor = *EffectExecutor::Ins();
    return !executor.IsExecuting() && !executor.IsStartPending() && executor.QueuedCount() == 0;
}

// Also false when there is no battle, which lets PlayRoleRound end when the battle disappears.
bool InRoleRound() {
    BattleManager* battle = Battle();
    return battle && battle->BattleState() == BattleStateEnum::RoleRound;
}

}  // namespace

SimulatedPlayer* SimulatedPlayer::Find() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return nullptr;
    // The first live root with the name decides; if it lacks the component, the result is null and
    // later roots are not tried.
    for (engine::Node* root : runtime->Roots()) {
        if (root && !root->IsDestroyed() && root->Name() == NodeName) return root->GetComponent<SimulatedPlayer>();
    }
    return nullptr;
}

void SimulatedPlayer::BeginBattle(std::optional<int> maxSpins) {
    // Routines left from the previous battle would otherwise answer or spin in the new one. A
    // stopped PlaceSelectingRune never clears _placing itself, so the reset below is needed to let
    // runes be placed again. The choices are kept.
    StopAllRoutines();
    _stats = BattleStats{};
    _maxSpins = maxSpins;
    _handledRune.reset();
    _placing = false;
    _propsUsedThisRound = false;
}

void SimulatedPlayer::OnEnable() {
    EventManager::AddListener<BattleStateChangedEve>(this, &SimulatedPlayer::OnBattleStateChanged);
    EventManager::AddListener<MonsterGetDamageEve>(this, &SimulatedPlayer::OnMonsterGetDamage);
}

void SimulatedPlayer::OnDisable() {
    EventManager::RemoveListener<BattleStateChangedEve>(this, &SimulatedPlayer::OnBattleStateChanged);
    EventManager::RemoveListener<MonsterGetDamageEve>(this, &SimulatedPlayer::OnMonsterGetDamage);
}

void SimulatedPlayer::Update() {
    if (!Measuring()) return;
    _stats.gameSeconds += engine::Time::DeltaTime();
    if (RuneToPlace()) {
        // Set before the routine starts, so that the following frames do not start a second
        // placing during its think time.
        _placing = true;
        StartRoutine(PlaceSelectingRune());
    }
}

// Asks for the very next frame while a rune waits to be placed, and otherwise sets no limit on how
// far the clock may jump.
int SimulatedPlayer::FramesUntilDue(const engine::IdleSteps&, int) const {
    // The chosen rune only changes in frames that run; the next Update notices it.
    return Measuring() && RuneToPlace() ? 1 : engine::kNeverDue;
}

void SimulatedPlayer::PassIdleFrames(const engine::IdleSteps& steps, int frames) {
    if (!Measuring()) return;
    // Adds the step frame by frame, as Update does, because one multiplication could round
    // differently and make gameSeconds depend on how the clock jumped.
    for (int i = 0; i < frames; ++i) _stats.gameSeconds += steps.deltaTime;
}

bool SimulatedPlayer::Measuring() const { return Battle() && !BattleEnded(); }

bool SimulatedPlayer::RuneToPlace() const {
    const RunePlatform* platform = RunePlatform::Current();
    if (_placing || !platform) return false;
    const std::shared_ptr<BaseRune>& selecting = platform->SelectingRuneShared();
    // Compares the objects, not the record ids, so a second rune of the same kind is still placed.
    return selecting && selecting != _handledRune;
}

void SimulatedPlayer::OnBattleStateChanged(const BattleStateChangedEve* e) {
    // Once the battle is over or left, later state changes start no more routines.
    if (!e || BattleEnded()) return;
    switch (e->To()) {
        case BattleStateEnum::RoleRound:
            _propsUsedThisRound = false;
            if (_choices.autoSpin) StartRoutine(PlayRoleRound());
            break;
        case BattleStateEnum::Lotto:
            if (_choices.autoSpin) StartRoutine(PresentSpin());
            break;
        default: break;
    }
}

void SimulatedPlayer::OnMonsterGetDamage(const MonsterGetDamageEve* e) {
    // Damage that did not come from the role is left out of the hit list.
    if (e && e->Role()) _stats.roleHits.push_back(e->Damage());
}

// ---- The role round: items, then the spin ------------------------------------------------------

engine::Routine SimulatedPlayer::PlayRoleRound() {
    // The round is saved on entry; a spin limit leaves the battle here with that save.
    if (_maxSpins && _stats.spinsThisRun >= *_maxSpins) {
        // With a limit of 3, three rounds spin and the fourth stops here; a limit of 0 stops in
        // the first round. Setting this flag also ends the measuring of game time.
        _stats.left = true;
        co_return;
    }
    while (true) {
        // Leaving the round also ends the wait, and the state is tested again after the think time
        // because it can change meanwhile. Each pass through the loop comes back here, so a
        // continue below means settle, think and look again.
        co_await engine::Wait::UntilState([] { return !InRoleRound() || EffectsIdle(); });
        co_await kThink;
        if (!InRoleRound() || BattleEnded()) co_return;
        BattleManager* battle = Battle();
        // A rune equal to _handledRune does not hold up the spin: a used tool rune stays selected,
        // and waiting for it to go would never end.
        RunePlatform* platform = RunePlatform::Current();
        // A chosen rune waiting to be placed hides the spin button.
        if (platform && platform->SelectingRune() && platform->SelectingRuneShared() != _handledRune) continue;
        if (_choices.useItems && !_propsUsedThisRound) {
            if (BaseProps* props = BattlePolicy::ChoosePropsToUse(*battle)) {
                // Set before the attempt, so a refused item is not tried again this round and the
                // spin can follow. After a successful use the loop starts over, letting the item's
                // effects finish first.
                _propsUsedThisRound = true;
                if (battle->UsingProps(*props)) {
                    ++_stats.itemsUsed;
                    continue;
                }
            }
        }
        // Effects may have begun during the think time, and a spin must not start on top of them.
        if (!EffectsIdle()) continue;
        ++_stats.spinsThisRun;
        battle->StartLotto();
        co_return;
    }
}

// Adds up the light's jumps and pauses for each pick. With three candidates that are all picked,
// the jumps number 5, 5 and 2, giving 1.2 + 1.2 + 0.6 = 3.0 s plus three intervals; a combined
// skill adds 1.2 s. Without a result the time is 0.
float SimulatedPlayer::SpinPresentationSeconds(const BattleManager& battle) {
    LottoResult* result = battle.LastLottoResult();
    if (!result) return 0;
    const float interval = ConfGameConstDataCache::ValueFloat(ConfigData::Conf_GameConst_Enum::IntervalTime);
    const GameRandomizer::RuneList candidates = GameRandomizer::GetCanLottoRuneList();
    std::vector<const BaseRune*> picked;
    float seconds = 0;
    for (const std::shared_ptr<BaseRune>& rune : result->RuneList()) {
        // Candidates are matched by object, so two runes of the same kind count as two places for
        // the light.
        const auto remaining = std::count_if(candidates.begin(), candidates.end(), [&](const auto& candidate) {
            return std::find(picked.begin(), picked.end(), candidate.get()) == picked.end();
        });
        const int jumps = remaining > 1 ? 5 : (remaining == 1 ? 2 : 0);
        seconds += jumps * 0.2f + 0.2f + interval;
        picked.push_back(rune.get());
    }
    if (!result->GetSkillName().empty()) seconds += 0.4f + 0.4f + 0.4f;
    return seconds;
}

engine::Routine SimulatedPlayer::PresentSpin() {
    BattleManager* battle = Battle();
    if (!battle) co_return;
    co_await engine::Wait::Seconds(SpinPresentationSeconds(*battle));
    // The battle is fetched anew and its state checked, because during the wait it may have ended
    // or moved on, and LottoFinish belongs to the Lotto state.
    if (BattleManager* current = Battle(); current && current->BattleState() == BattleStateEnum::Lotto) current->LottoFinish();
}

// ---- The chosen rune ---------------------------------------------------------------------------

engine::Routine SimulatedPlayer::PlaceSelectingRune() {
    co_await kThink;
    // No wait follows, so the rest runs in one go; from here _handledRune, not _placing, keeps the
    // rune from being placed twice.
    _placing = false;
    RunePlatform* platform = RunePlatform::Current();
    if (!platform) co_return;
    const std::shared_ptr<BaseRune> selecting = platform->SelectingRuneShared();
    if (!selecting || selecting == _handledRune) co_return;
    // Marked before a cell is sought, so a rune that fits nowhere counts as handled too; otherwise
    // Update would retry it endlessly and PlayRoleRound would never spin.
    _handledRune = selecting;
    const std::optional<BattlePolicy::Placement> placement = BattlePolicy::ChoosePlacement(*platform, *selecting);
    if (!placement) co_return;
    TapCell(*platform, selecting, placement->cell.x, placement->cell.y);
}

void SimulatedPlayer::TapCell(RunePlatform& platform, const std::shared_ptr<BaseRune>& selecting, int x, int y) {
    const RuneCell cell{x, y};
    const std::shared_ptr<BaseRune> occupant = platform.SharedItem(cell);
    // The callback holds a shared pointer because the event carries a raw one; the rune must stay
    // alive until the insertion reports its end.
    auto insertFinish = [](std::shared_ptr<BaseRune> inserted) {
        return [inserted] { EventManager::Dispatch(InsertedRuneToPlatformEve(inserted.get())); };
    };
    const std::optional<BattlePolicy::PlacementKind> kind = BattlePolicy::HighlightOf(platform, *selecting, cell);
    if (!kind) return;
    switch (*kind) {
        case BattlePolicy::PlacementKind::Place:
        case BattlePolicy::PlacementKind::Replace:
            selecting->SetPos(cell);
            platform.AddOrReplaceRune(selecting, insertFinish(selecting), false);
            break;
        case BattlePolicy::PlacementKind::Merge: {
            // The occupant's and the chosen rune's ids select the record of the merged rune. A new
            // rune made from it goes into the cell, and the chosen rune itself is not inserted.
            const ConfigData::Conf_Rune_Struct* record = ConfRuneDataCache::Merge(occupant->ConfId(), selecting->ConfId());
            auto result = std::make_shared<BaseRune>(record->id());
            result->SetPos(cell);
            platform.AddOrReplaceRune(result, insertFinish(result), true);
            break;
        }
        case BattlePolicy::PlacementKind::Use:
            platform.UseRune(selecting, cell, insertFinish(selecting));
            break;
    }
    // Sent after whichever case ran; a cell that offers no placement has returned earlier without
    // it.
    EventManager::Dispatch<RuneBeforeInsertToPlatformEve>();
}

// ---- Dialogs -----------------------------------------------------------------------------------

engine::Routine SimulatedPlayer::AnswerRuneOffer(std::function<void()> onClosed) {
    co_await kThink;
    ++_stats.dialogs.selectRune;
    // The runes are drawn here, after the think time, whereas AnswerRuneChoice receives its offer
    // ready made.
    PickFrom(GameRandomizer::GenerateRunes(3, std::nullopt, std::nullopt, std::nullopt, false, ConfigData::Conf_RuneLottoType_Enum::NORMAL));
    if (onClosed) onClosed();
}

void SimulatedPlayer::PickFrom(const std::vector<std::shared_ptr<BaseRune>>& offer) {
    RunePlatform* platform = RunePlatform::Current();
    std::shared_ptr<BaseRune> chosen = platform ? BattlePolicy::ChooseOfferedRune(offer, *platform) : nullptr;
    // Counted before the platform check, so an offer answered without a platform still enters the
    // statistics, with no rune picked.
    CountOffer(offer, chosen.get());
    if (!platform) return;
    if (chosen) platform->SetSelectingRune(chosen);
    else platform->SetSelectingRuneToNull();
}

// Counts a kind once per offer, however often it appears. An offer of ids 7, 7 and 9 adds one to
// runeOffers and one to the offered count of both 7 and 9; taking either 7 adds one pick. A kind's
// picks therefore do not exceed its offers. Empty offers are ignored.
void SimulatedPlayer::CountOffer(const std::vector<std::shared_ptr<BaseRune>>& offer, const BaseRune* chosen) {
    if (offer.empty()) return;
    ++_stats.runeOffers;
    std::vector<int> kinds;
    for (const auto& rune : offer) {
        if (rune && std::find(kinds.begin(), kinds.end(), rune->ConfId()) == kinds.end()) kinds.push_back(rune->ConfId());
    }
    for (const int kind : kinds) ++_stats.runeOfferCounts[kind].offered;
    if (chosen) ++_stats.runeOfferCounts[chosen->ConfId()].picked;
}

engine::Routine SimulatedPlayer::AnswerRuneChoice(std::vector<std::shared_ptr<BaseRune>> offer, std::function<void()> onClosed) {
    co_await kThink;
    ++_stats.dialogs.selectRune;
    PickFrom(offer);
    if (onClosed) onClosed();
}

engine::Routine SimulatedPlayer::AnswerPropsOffer(std::shared_ptr<BaseProps> props, std::function<void(BaseProps*)> onClosed) {
    co_await kThink;
    ++_stats.dialogs.obtainProps;
    BattleManager* battle = Battle();
    const bool take = _choices.takeProps && battle && props && BattlePolicy::ShouldTakeProps(*battle);
    if (take) ++_stats.itemsTaken;
    // A null pointer tells the battle that the item was declined, which is also the answer when
    // the battle has gone during the wait.
    if (onClosed) onClosed(take ? props.get() : nullptr);
}

engine::Routine SimulatedPlayer::AnswerYesNo(std::function<void(bool)> onAnswer) {
    co_await kThink;
    ++_stats.dialogs.yesNo;
    if (onAnswer) onAnswer(_choices.answerYes);
}

engine::Routine SimulatedPlayer::AnswerName(std::function<void()> onClosed) {
    co_await kThink;
    ++_stats.dialogs.verifyName;
    if (onClosed) onClosed();
}

engine::Routine SimulatedPlayer::CloseLeaderboard() {
    co_await kThink;
    ++_stats.dialogs.leaderboard;
    // This ends the measuring: game time stops adding up and further state changes are ignored
    // until BeginBattle.
    _stats.over = true;
}
