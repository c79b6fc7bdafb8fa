/*
 * Plays a battle through the live UI, one look at the screen at a time. Step runs a chain of
 * attempts, each reporting whether it dealt with the current screen, and the first that did ends
 * the look. Tutorial overlays come first, then dialogs, a chosen rune, an item and finally a spin.
 * Presses go through Tap to the event system, while most dialogs are popped and completed directly
 * through their content objects. A shared countdown spaces the acts, and the remembered round
 * number limits item use.
 */
#include "app/BattleScreenPlayer.h"

#include <memory>
#include <optional>
#include <vector>

#include "app/simulator/BattlePolicy.h"
#include "core/battle/BattleManager.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/EffectExecutor.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizer.h"
#include "core/rune/RunePlatform.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIView.h"
#include "guide/GuideUtils.h"
#include "guide/overlay/GuideButtonUIContent.h"
#include "guide/overlay/GuideHighlightAreaUIContent.h"
#include "guide/overlay/GuideMaskUIContent.h"
#include "guide/overlay/GuidePictureUIContent.h"
#include "guide/overlay/GuideTalkUIContent.h"
#include "guide/overlay/GuideToggleUIContent.h"
#include "screens/contents/CommonYesNoUIContent.h"
#include "screens/contents/LeaderboardUIContent.h"
#include "screens/contents/LeaderboardVerifyNameUIContent.h"
#include "screens/contents/ObtainPropsUIContent.h"
#include "screens/contents/SelectRuneUIContent.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"
#include "screens/props/PropsMono.h"

using Orvel::UIFramework::UIManager;

namespace {

BattleManager* Battle() { return BattleManager::HasIns() ? BattleManager::Ins() : nullptr; }

// With no executor there is nothing to wait for. Otherwise a pending start or a queued effect
// counts as busy too, so UseItem and Spin hold back in the gap before an effect begins executing.
bool EffectsIdle() {
    if (!EffectExecutor::HasIns()) return true;
    const EffectExecutor& executor = *EffectExecutor::Ins();
    return !executor.IsExecuting() && !executor.IsStartPending() && executor.QueuedCount() == 0;
}

// The content shown by the open view of that content class, or null.
template <class T>
std::shared_ptr<T> Shown(std::string_view className) {
    Orvel::UIFramework::UIView* view = UIManager::Ins().FindDisplayUIViewByClassName(className);
    // A view that is found but inactive in the hierarchy counts as not shown, as does one whose
    // content is of another type.
    if (view == nullptr || !view->GetNode().ActiveInHierarchy()) return nullptr;
    return std::dynamic_pointer_cast<T>(view->UIContent);
}

}  // namespace

engine::Node* BattleScreenPlayer::UiNode(const std::string& path) { return UIManager::Ins().UIRoot().Find(path); }

// True means that both presses were queued, not that a control reacted to them. Callers raise
// their counters on that basis.
bool BattleScreenPlayer::Tap(engine::Node* node) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (node == nullptr || !node->ActiveInHierarchy() || events == nullptr) return false;
    engine::PointerInput input;
    input.position = node->Rect().WorldRect().center();
    input.kind = engine::PointerInput::Kind::Down;
    events->QueuePointer(input);
    input.kind = engine::PointerInput::Kind::Up;
    events->QueuePointer(input);
    return true;
}

void BattleScreenPlayer::Step(bool allowSpin) {
    // After an act the next 12 calls only count down, from 12 to 0, and the 13th looks at the
    // screen again. A look that found nothing to do sets no wait, so the next call tries again at
    // once.
    if (_wait > 0) {
        --_wait;
        return;
    }
    // Short-circuit evaluation makes the order a priority: once one attempt returns true, the
    // later ones are not run in this look.
    const bool acted = FollowGuide(allowSpin) || AnswerDialogs() || PlaceChosenRune() || UseItem() || (allowSpin && Spin());
    if (acted) _wait = kThinkFrames;
}

// True means that the guide holds the screen, even if nothing was pressed. That keeps Step from
// going on to dialogs, items or spins beneath an overlay. Only the top of the UI stack is
// examined.
bool BattleScreenPlayer::FollowGuide(bool allowSpin) {
    const auto& stack = UIManager::Ins().Stack();
    if (stack.empty()) return false;
    const Orvel::UIFramework::AbsUIContent* top = stack.back().get();
    // Between a step's trigger and its overlay there is nothing to do but wait.
    if (dynamic_cast<const GuideMaskUIContent*>(top) != nullptr) return true;
    // Button and toggle overlays carry the step that names the control to press; for other
    // overlays this stays null.
    const BaseStep* pointing = nullptr;
    if (const auto* button = dynamic_cast<const GuideButtonUIContent*>(top)) pointing = button->Step.get();
    if (const auto* toggle = dynamic_cast<const GuideToggleUIContent*>(top)) pointing = toggle->Step.get();
    if (pointing != nullptr) {
        engine::Node* target = GuideUtils::GetObj(pointing->Data());
        // The spin button goes through Spin so that its round, effect and button checks apply and
        // the spin is counted. The look ends here even when spinning is not allowed or not yet
        // possible.
        if (target != nullptr && target == UiNode(kSpinButton)) {
            if (allowSpin) Spin();
            return true;
        }
        // When the guided control cannot be found, the overlay's own mask is pressed instead.
        Tap(target != nullptr ? target : UiNode(std::string(top->UIViewName()) + "/Mask"));
        return true;
    }
    const bool tapAway = dynamic_cast<const GuideTalkUIContent*>(top) != nullptr ||
                         dynamic_cast<const GuidePictureUIContent*>(top) != nullptr ||
                         dynamic_cast<const GuideHighlightAreaUIContent*>(top) != nullptr;
    if (!tapAway) return false;
    // Taps within the overlay's idle time are ignored; the next look taps again.
    Tap(UiNode(std::string(top->UIViewName()) + "/Mask"));
    return true;
}

bool BattleScreenPlayer::AnswerDialogs() {
    RunePlatform* platform = RunePlatform::Current();
    // The local shared pointer keeps the content alive after Pop, so OnClose can still be called
    // on it. The selection is set before OnClose runs, so the completion already sees the chosen
    // rune or the cleared choice.
    if (auto offer = Shown<SelectRuneUIContent>("SelectRuneUIContent"); offer && platform != nullptr) {
        const std::vector<std::shared_ptr<BaseRune>> runes =
            offer->RuneList ? *offer->RuneList
                            : GameRandomizer::GenerateRunes(3, std::nullopt, std::nullopt, std::nullopt, false,
                                                            ConfigData::Conf_RuneLottoType_Enum::NORMAL);
        std::shared_ptr<BaseRune> chosen = BattlePolicy::ChooseOfferedRune(runes, *platform);
        UIManager::Pop(offer);
        if (chosen) platform->SetSelectingRune(std::move(chosen));
        else platform->SetSelectingRuneToNull();
        if (offer->OnClose) offer->OnClose();
        ++_counts.offersAnswered;
        return true;
    }
    if (auto item = Shown<ObtainPropsUIContent>("ObtainPropsUIContent")) {
        BattleManager* battle = Battle();
        // Without a battle or an item the offer is declined, and OnClose then receives null.
        const bool take = battle != nullptr && item->Props && BattlePolicy::ShouldTakeProps(*battle);
        UIManager::Pop(item);
        if (item->OnClose) item->OnClose(take ? item->Props.get() : nullptr);
        if (take) ++_counts.itemsTaken;
        return true;
    }
    if (Shown<CommonYesNoUIContent>("CommonYesNoUIContent")) {
        // The answer is No, given by a real press on the button. Only a queued press is counted,
        // but the look ends either way while the question is up.
        if (Tap(UiNode("CommonYesNoDialogView/Panel/Buttons/NoButton"))) ++_counts.questionsAnswered;
        return true;
    }
    if (auto name = Shown<LeaderboardVerifyNameUIContent>("LeaderboardVerifyNameUIContent")) {
        UIManager::Pop(name);
        if (name->OnClose) name->OnClose(false);
        return true;
    }
    if (auto board = Shown<LeaderboardUIContent>("LeaderboardUIContent")) {
        UIManager::Pop(board);
        return true;
    }
    return false;
}

bool BattleScreenPlayer::PlaceChosenRune() {
    RunePlatform* platform = RunePlatform::Current();
    const RuneMonoPlatform* views = RuneMonoPlatform::Current();
    if (platform == nullptr || views == nullptr || platform->SelectingRune() == nullptr) return false;
    const std::optional<BattlePolicy::Placement> placement = BattlePolicy::ChoosePlacement(*platform, *platform->SelectingRune());
    RuneMono* cell = placement ? views->Item(placement->cell) : nullptr;
    // A cell is pressed only while its view is in the stress state. Until then the rune stays
    // selected and a later look tries again.
    if (cell == nullptr || !cell->IsStressState()) return false;
    if (!Tap(&cell->GetNode())) return false;
    ++_counts.runesPlaced;
    return true;
}

bool BattleScreenPlayer::UseItem() {
    BattleManager* battle = Battle();
    if (battle == nullptr || battle->BattleState() != BattleStateEnum::RoleRound || !EffectsIdle()) return false;
    // At most one item is tried per round; Spin can then follow in a later look of the same round.
    if (_itemRound == battle->RoundNumber()) return false;
    BaseProps* props = BattlePolicy::ChoosePropsToUse(*battle);
    if (props == nullptr) return false;
    // The round is marked before the press, so a missing or inactive item view is not tried again
    // until the round number changes.
    _itemRound = battle->RoundNumber();
    // The item's view is found by its uid: uid 7 is looked up as "Props7" in the item bar.
    engine::Node* view = UiNode("BattleMainUIView/PropsLayer/Content/Props" + std::to_string(props->Uid()));
    if (!Tap(view)) return false;
    ++_counts.itemsUsed;
    return true;
}

bool BattleScreenPlayer::Spin() {
    BattleManager* battle = Battle();
    if (battle == nullptr || battle->BattleState() != BattleStateEnum::RoleRound || !EffectsIdle()) return false;
    engine::Node* node = UiNode(kSpinButton);
    engine::Button* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    // The button must accept input as well; otherwise a press would be counted as a spin that
    // never started.
    if (button == nullptr || !button->IsInteractable() || !Tap(node)) return false;
    ++_counts.spins;
    return true;
}
