/*
 * Lets the player choose and place several runes in one action, as a loop driven by callbacks.
 * TryAct opens a choice; when it closes, control returns to TryAct at once or, if a rune is
 * waiting to be placed, after the insertion event. _selectCount carries the progress between these
 * calls. The interval is restarted after the last selection, so IntervalPassed stays true during
 * the loop, and the effect's turn stays open while a dialog or placement is pending.
 */
#include "core/effect/round/SelectAddRuneByRoundEffect.h"

#include "config/LanguageMagr.h"
#include "core/battle/BattleManager.h"
#include "core/battle/IBattleDialogs.h"
#include "core/battle/IBattlePresentation.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/DamageEffectUtils.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizer.h"
#include "core/rune/RunePlatform.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

using ConfigData::Conf_TriggerType_Enum;
using Orvel::Event::EventManager;

SelectAddRuneByRoundEffect::SelectAddRuneByRoundEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : RoundCountingEffect(effectStruct) {
    CheckConfig(4, {Conf_TriggerType_Enum::APPEAR, Conf_TriggerType_Enum::ROUND_BEGIN, Conf_TriggerType_Enum::DISAPPEAR,
                    Conf_TriggerType_Enum::USE});
}

// The event manager is given a plain this pointer, so the listener must be gone before the object
// is, even if Dispose was not called.
SelectAddRuneByRoundEffect::~SelectAddRuneByRoundEffect() { ListenInserted(false); }

void SelectAddRuneByRoundEffect::OnRemoveFromPlatform() {
    if (TriggerType() != Conf_TriggerType_Enum::DISAPPEAR || (Rune() != nullptr && Rune()->MergeReplaced())) {
        ExecuteFinish();
        return;
    }
    // Starts the count afresh so that an interval of 0 passes at once; a non-zero one is logged
    // and then fails the test in TryAct.
    StartIntervalNow();
    if (ConfRound() != 0) Logger::Error("从机台移除时,前置回合数必须是0");
    TryAct();
}

void SelectAddRuneByRoundEffect::OnUsed() {
    if (TriggerType() != Conf_TriggerType_Enum::USE) {
        ExecuteFinish();
        return;
    }
    // Placement starts no interval for USE, and without this line IntervalPassed would be false.
    StartIntervalNow();
    ShowCountdown();
    if (ConfRound() != 0) Logger::Error("如果是使用时机,前置回合数必须是0");
    TryAct();
}

void SelectAddRuneByRoundEffect::Dispose() {
    RoundCountingEffect::Dispose();
    ListenInserted(false);
}

void SelectAddRuneByRoundEffect::TryAct() {
    // With p[3] = 2 the first call raises the count to 1, the second to 2, and the third ends the
    // action here. This test comes first because it is the step that closes the loop and restarts
    // the interval.
    if (_selectCount >= Param(3)) {
        _selectCount = 0;
        RestartInterval();
        ExecuteFinish();
        return;
    }
    if (!IntervalPassed()) {
        ExecuteFinish();
        return;
    }
    std::vector<std::shared_ptr<BaseRune>> offers = GameRandomizer::GenerateRunes(
        kOfferCount, static_cast<ConfigData::Conf_TargetIDType_Enum>(Param(0)), Param(1), -1, false,
        ConfigData::Conf_RuneLottoType_Enum::SELECT);
    // The interval is not restarted here, so under ROUND_BEGIN the next round start tries again.
    if (offers.empty()) {
        ExecuteFinish();
        return;
    }
    // Counted before the dialog opens, so the title shows 1 for the first choice; a choice closed
    // without a pick counts as well.
    ++_selectCount;
    StartEffectRoutine(SelectionSequence(shared_from_this(), std::move(offers)));
}

engine::Routine SelectAddRuneByRoundEffect::SelectionSequence(std::shared_ptr<BaseEffect>, std::vector<std::shared_ptr<BaseRune>> offers) {
    IBattlePresentation& presentation = BattleManager::Presentation();
    if (const BaseRune* rune = Rune()) {
        const RunePlatform* platform = RunePlatform::Current();
        const BaseRune* occupant = platform != nullptr ? platform->Item(rune->Pos()) : nullptr;
        // A rune that has left may find its cell taken by another; it pulses only if the cell is
        // empty or still its own.
        if (occupant == nullptr || occupant == rune) co_await presentation.RuneTrigger(*rune, DamageEffectUtils::kTriggerTime);
    } else if (const BaseProps* props = Props()) {
        co_await presentation.PropsTrigger(*props, DamageEffectUtils::kTriggerTime);
    }
    const std::string title = LanguageMagr::Id2Text(kTitleText, OwnerName(), _selectCount, Param(3));
    IBattleDialogs* dialogs = BattleManager::HasIns() ? BattleManager::Ins()->Dialogs() : nullptr;
    // This coroutine ends while the dialog is still open and its keep-alive pointer goes with it.
    // The callback therefore holds a weak pointer and does nothing if the effect no longer exists.
    std::weak_ptr<BaseEffect> self = weak_from_this();
    const bool shown = dialogs != nullptr && dialogs->ShowRuneChoice(title, std::move(offers), [self] {
        if (std::shared_ptr<BaseEffect> effect = self.lock()) static_cast<SelectAddRuneByRoundEffect&>(*effect).OnSelectionClosed();
    });
    // Not shown: as if closed without a pick.
    if (!shown) OnSelectionClosed();
}

void SelectAddRuneByRoundEffect::OnSelectionClosed() {
    const RunePlatform* platform = RunePlatform::Current();
    // No rune in hand means that there is nothing to place, so the loop goes on directly.
    if (platform == nullptr || platform->SelectingRune() == nullptr) {
        TryAct();
        return;
    }
    ListenInserted(true);
}

void SelectAddRuneByRoundEffect::OnInsertedRuneToPlatform(const InsertedRuneToPlatformEve*) {
    // Stops listening before TryAct, which may lead to another choice; each picked rune attaches
    // the listener anew.
    ListenInserted(false);
    TryAct();
}

void SelectAddRuneByRoundEffect::ListenInserted(bool listen) {
    // The flag makes repeated calls harmless, which Dispose followed by the destructor relies on.
    if (listen == _listeningInserted) return;
    if (listen) EventManager::AddListener<InsertedRuneToPlatformEve>(this, &SelectAddRuneByRoundEffect::OnInsertedRuneToPlatform, 0);
    else EventManager::RemoveListener<InsertedRuneToPlatformEve>(this, &SelectAddRuneByRoundEffect::OnInsertedRuneToPlatform);
    _listeningInserted = listen;
}

std::string SelectAddRuneByRoundEffect::OwnerName() const {
    if (const BaseRune* rune = Rune()) return rune->Name();
    if (const BaseProps* props = Props()) return props->Name();
    return {};
}
