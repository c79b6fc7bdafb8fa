/*
 * Keeps a row of three small cell views in which the active flag of a view is the only mark that
 * its slot is taken: ShowSelectedRune fills the first inactive one and Clear frees them again.
 * Build has to run first, because every other method passes over slots without a view. While the
 * component is enabled, one event replaces a pick in place and another empties the row.
 */
#include "screens/battle/BattleMainRuneSkillLayer.h"

#include "core/battle/BattleStateEnum.h"
#include "core/rune/BaseRune.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "screens/common/LoadedTemplate.h"
#include "screens/common/ViewWidgets.h"
#include "screens/rune/RuneMono.h"

using Orvel::Event::EventManager;

void BattleMainRuneSkillLayer::Awake() { skillNameText = ViewWidgets::FindText(GetNode(), "SkillName"); }

// Can be called again: slots that already have a view are kept and only the gaps are tried. A slot
// whose node or cell is unavailable stays null and does not stop the others. The closing Clear
// leaves the whole row hidden and ready for the first pick.
void BattleMainRuneSkillLayer::Build(const std::shared_ptr<const LoadedTemplate>& cellTemplate,
                                     const std::shared_ptr<const View::SpriteByQuality>& frames) {
    if (!cellTemplate) return;
    for (int i = 0; i < kSlotCount; ++i) {
        if (runeArr[static_cast<std::size_t>(i)]) continue;
        engine::Node* slot = ViewWidgets::Find(GetNode(), "Slots/Slot" + std::to_string(i));
        if (slot == nullptr) continue;
        std::string error;
        engine::Node* cell = cellTemplate->Instantiate(slot, &error);
        RuneMono* view = cell != nullptr ? cell->GetComponent<RuneMono>() : nullptr;
        if (view == nullptr) {
            Logger::Error("符文格子创建失败: " + error);
            continue;
        }
        // The cell keeps the machine's proportions and is drawn smaller.
        const float scale = slot->Rect().Size().x / cell->Rect().Size().x;
        cell->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        cell->Rect().SetAnchoredPosition({0, 0});
        cell->Rect().SetLocalScale({scale, scale, 1});
        view->SetTemplate(cellTemplate);
        view->SetQualitySprites(frames);
        view->DisableBtn();
        runeArr[static_cast<std::size_t>(i)] = view;
    }
    Clear();
}

// The _listening flag pairs each registration with one removal, so a repeated call cannot add the
// handlers twice.
void BattleMainRuneSkillLayer::OnEnable() {
    if (_listening) return;
    EventManager::AddListener<BattleStateChangedEve>(this, &BattleMainRuneSkillLayer::OnBattleStateChanged);
    EventManager::AddListener<ReplaceLottoResultRuneEve>(this, &BattleMainRuneSkillLayer::OnReplaceLottoResultRune);
    _listening = true;
}

void BattleMainRuneSkillLayer::OnDisable() {
    if (!_listening) return;
    EventManager::RemoveListener<BattleStateChangedEve>(this, &BattleMainRuneSkillLayer::OnBattleStateChanged);
    EventManager::RemoveListener<ReplaceLottoResultRuneEve>(this, &BattleMainRuneSkillLayer::OnReplaceLottoResultRune);
    _listening = false;
}

RuneMono* BattleMainRuneSkillLayer::Slot(int index) const {
    return index >= 0 && index < kSlotCount ? runeArr[static_cast<std::size_t>(index)].Get() : nullptr;
}

// Hiding a view is what makes its slot free for ShowSelectedRune. The text of the skill name stays
// in the widget and is only hidden.
void BattleMainRuneSkillLayer::Clear() {
    for (const engine::Weak<RuneMono>& slot : runeArr) {
        if (RuneMono* view = slot.Get()) {
            view->SetRune(nullptr);
            view->GetNode().SetActive(false);
        }
    }
    if (engine::Text* text = skillNameText.Get()) text->GetNode().SetActive(false);
}

void BattleMainRuneSkillLayer::ShowSelectedRune(std::shared_ptr<BaseRune> rune) {
    for (const engine::Weak<RuneMono>& slot : runeArr) {
        RuneMono* view = slot.Get();
        // An active view already holds a pick. With all three active the loop ends and the rune is
        // dropped without a sign.
        if (view == nullptr || view->GetNode().ActiveSelf()) continue;
        view->GetNode().SetActive(true);
        view->SetRune(std::move(rune));
        view->DisableBtn();
        return;
    }
}

// The name is taken by value because the routine is suspended before using it, and the text widget
// is looked up only after the wait, when it may be gone.
engine::Routine BattleMainRuneSkillLayer::ShowSkillName(std::string name) {
    for (const engine::Weak<RuneMono>& slot : runeArr) {
        if (RuneMono* view = slot.Get(); view != nullptr && view->GetNode().ActiveSelf()) view->OnTrigCombineAnim(kCombineLightTime);
    }
    co_await engine::Wait::Seconds(kSkillNameDelay);
    if (engine::Text* text = skillNameText.Get()) {
        text->SetText(name);
        text->GetNode().SetActive(true);
    }
}

std::string BattleMainRuneSkillLayer::SkillNameShown() const {
    const engine::Text* text = skillNameText.Get();
    return text != nullptr && text->GetNode().ActiveSelf() ? text->GetText() : std::string();
}

void BattleMainRuneSkillLayer::OnBattleStateChanged(const BattleStateChangedEve* e) {
    if (e->To() == BattleStateEnum::RoleRoundEnd) Clear();
}

void BattleMainRuneSkillLayer::OnReplaceLottoResultRune(const ReplaceLottoResultRuneEve* e) {
    for (const engine::Weak<RuneMono>& slot : runeArr) {
        RuneMono* view = slot.Get();
        // Picks are matched by object identity, and only the first matching slot changes.
        if (view == nullptr || !view->GetNode().ActiveSelf() || view->Rune() != e->Form()) continue;
        // The event carries a plain pointer, so shared ownership is recovered from the rune
        // itself; a rune that no shared_ptr owns gives null here.
        view->SetRune(e->To() != nullptr ? e->To()->weak_from_this().lock() : nullptr);
        view->OnConditionSuccessAnim(kCombineLightTime);
        return;
    }
}
