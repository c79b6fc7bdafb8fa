/*
 * Switches the bottom of the battle screen between spinning and placing a rune, driven by three
 * events. The role's round enables the button and hides the panel, a selected rune hides the
 * button and fills the panel, and an insertion empties the panel and brings the button back. The
 * panel's cell comes from Build; until that has succeeded the texts still work, but no rune is
 * drawn and a long press opens nothing. The battle's state is asked of BattleManager when needed,
 * not copied here.
 */
#include "screens/battle/BattleMainBottomLayer.h"

#include <string>
#include <vector>

#include "config/LanguageMagr.h"
#include "core/battle/BattleStateEnum.h"
#include "core/battle/BattleManager.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/common/LoadedTemplate.h"
#include "screens/common/ViewWidgets.h"
#include "screens/contents/RuneDetailsUIContent.h"
#include "screens/rune/RuneMono.h"
#include "widgets/LongClickButton.h"

using Orvel::Event::EventManager;

// Keeps weak references to the parts, so the handlers check each one before use. The button starts
// visible but dim and stays so until an event finds the battle in the role's round.
void BattleMainBottomLayer::Awake() {
    engine::Node& root = GetNode();
    lottoBtn = ViewWidgets::FindButton(root, "LottoBtn");
    ViewWidgets::BindClick(root, "LottoBtn", [this] { OnLottoClick(); });
    insertRuneContainerObj = ViewWidgets::Find(root, "InsertRuneContainer");
    titleText = ViewWidgets::FindText(root, "InsertRuneContainer/Title");
    contentText = ViewWidgets::FindText(root, "InsertRuneContainer/Content");
    if (engine::Node* panel = insertRuneContainerObj.Get()) {
        if (auto* press = panel->GetComponent<LongClickButton>()) {
            // Listeners already on the component are dropped first, so one press or release
            // reaches OnTextLongClick once.
            press->onLongClick.RemoveAllListeners();
            press->onLongClickUp.RemoveAllListeners();
            press->onLongClick.AddListener([this] { OnTextLongClick(false); });
            press->onLongClickUp.AddListener([this] { OnTextLongClick(true); });
        }
        panel->SetActive(false);
    }
    ShowSpinButton(false);
}

void BattleMainBottomLayer::OnEnable() {
    // _listening pairs every registration with one removal, so a repeated enable cannot register
    // the handlers twice.
    if (_listening) return;
    EventManager::AddListener<BattleStateChangedEve>(this, &BattleMainBottomLayer::OnBattleStateChanged);
    EventManager::AddListener<SelectedRuneEve>(this, &BattleMainBottomLayer::OnSelectedRune);
    EventManager::AddListener<InsertedRuneToPlatformEve>(this, &BattleMainBottomLayer::OnInsertedRune);
    _listening = true;
}

void BattleMainBottomLayer::OnDisable() {
    if (!_listening) return;
    EventManager::RemoveListener<BattleStateChangedEve>(this, &BattleMainBottomLayer::OnBattleStateChanged);
    EventManager::RemoveListener<SelectedRuneEve>(this, &BattleMainBottomLayer::OnSelectedRune);
    EventManager::RemoveListener<InsertedRuneToPlatformEve>(this, &BattleMainBottomLayer::OnInsertedRune);
    _listening = false;
}

void BattleMainBottomLayer::OnDestroy() {
    // A press still held when the layer goes would get no release here to close its details.
    if (_details) Orvel::UIFramework::UIManager::Pop(std::move(_details));
}

void BattleMainBottomLayer::Build(const std::shared_ptr<const LoadedTemplate>& cellTemplate,
                                  const std::shared_ptr<const View::SpriteByQuality>& frames) {
    engine::Node* holder = ViewWidgets::Find(GetNode(), "InsertRuneContainer/Rune");
    // A call without a template or holder leaves insertRune empty, so a later call can still build
    // the cell; once it is set, further calls do nothing.
    if (!cellTemplate || holder == nullptr || insertRune) return;
    std::string error;
    engine::Node* cell = cellTemplate->Instantiate(holder, &error);
    RuneMono* view = cell != nullptr ? cell->GetComponent<RuneMono>() : nullptr;
    if (view == nullptr) {
        Logger::Error("符文格子创建失败: " + error);
        return;
    }
    cell->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cell->Rect().SetAnchoredPosition({0, 0});
    // One factor for both axes, taken from the widths: a holder 150 wide and a cell 100 wide give
    // 1.5. The holder's height plays no part, and the cell's width must not be zero.
    const float scale = holder->Rect().Size().x / cell->Rect().Size().x;
    cell->Rect().SetLocalScale({scale, scale, 1});
    view->SetQualitySprites(frames);
    view->DisableBtn();
    insertRune = view;
}

bool BattleMainBottomLayer::IsRunePanelShown() const {
    const engine::Node* panel = insertRuneContainerObj.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void BattleMainBottomLayer::ShowSpinButton(bool interactable) {
    engine::Button* button = lottoBtn.Get();
    if (button == nullptr) return;
    button->GetNode().SetActive(true);
    button->SetInteractable(interactable);
}

void BattleMainBottomLayer::OnLottoClick() {
    engine::Button* button = lottoBtn.Get();
    // Checked here as well because the method is public and can be called without a real press on
    // the button.
    if (button == nullptr || !button->IsInteractable() || !button->GetNode().ActiveInHierarchy()) return;
    BattleManager* battle = BattleManager::HasIns() ? BattleManager::Ins() : nullptr;
    if (battle == nullptr || battle->BattleState() != BattleStateEnum::RoleRound) return;
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::ButtonClick_1);
    // Dimmed before StartLotto, so a second call during the spin stops at the check above, and a
    // state event raised inside StartLotto still has the last word on the button.
    button->SetInteractable(false);
    battle->StartLotto();
}

void BattleMainBottomLayer::OnTextLongClick(bool isUp) {
    // Closes open details on press and release alike, so at most one is open. The reset leaves the
    // pointer null whatever Pop did with its argument.
    if (_details) Orvel::UIFramework::UIManager::Pop(std::move(_details));
    _details.reset();
    RuneMono* view = insertRune.Get();
    if (isUp || view == nullptr || view->Rune() == nullptr) return;
    _details = std::make_shared<RuneDetailsUIContent>(true, std::vector<std::shared_ptr<BaseRune>>{view->SharedRune()});
    // When the push yields nothing the pointer is dropped, so a later Pop is not handed content
    // that was not shown.
    if (Orvel::UIFramework::UIManager::Push(_details) == nullptr) _details.reset();
}

void BattleMainBottomLayer::OnBattleStateChanged(const BattleStateChangedEve* e) {
    // Leaving the round only dims the button; it stays visible until a rune is selected.
    if (e->To() == BattleStateEnum::RoleRound) {
        ShowSpinButton(true);
        if (engine::Node* panel = insertRuneContainerObj.Get()) panel->SetActive(false);
    } else if (e->From() == BattleStateEnum::RoleRound) {
        if (engine::Button* button = lottoBtn.Get()) button->SetInteractable(false);
    }
}

void BattleMainBottomLayer::OnSelectedRune(const SelectedRuneEve* e) {
    // Done before the rune is checked, so the button goes even if the event names no rune.
    if (engine::Button* button = lottoBtn.Get()) {
        button->SetInteractable(false);
        button->GetNode().SetActive(false);
    }
    BaseRune* rune = e != nullptr ? e->SelectedRune() : nullptr;
    engine::Node* panel = insertRuneContainerObj.Get();
    if (panel == nullptr || rune == nullptr) return;
    panel->SetActive(true);
    const RunePlatform* platform = RunePlatform::Current();
    const bool full = platform != nullptr && platform->IsFull();
    // Text 2000004 normally, 2000005 when the platform is full; no platform counts as not full.
    if (engine::Text* title = titleText.Get()) title->SetText(LanguageMagr::Id2Text(kPlaceTitleText + (full ? 1 : 0)));
    // The event gives a raw pointer; the view needs shared ownership, which is null if no
    // shared_ptr owns the rune.
    if (RuneMono* view = insertRune.Get()) view->SetRune(rune->weak_from_this().lock());
    if (engine::Text* text = contentText.Get()) {
        std::string description = rune->SkillDes();
        const std::string compose = rune->ComposeDes();
        // A blank line separates the two texts only when both exist: "A" and "B" give "A", an
        // empty line, "B", while an empty skill text gives just "B".
        if (!compose.empty()) description += (description.empty() ? "" : "\n\n") + compose;
        text->SetText(description);
    }
}

void BattleMainBottomLayer::OnInsertedRune(const InsertedRuneToPlatformEve*) {
    if (engine::Node* panel = insertRuneContainerObj.Get()) panel->SetActive(false);
    // With its rune gone the view gives OnTextLongClick nothing to show.
    if (RuneMono* view = insertRune.Get()) view->SetRune(nullptr);
    // Shown at once, usable only once the role's round has come (a press before it would spin
    // outside the round).
    const BattleManager* battle = BattleManager::HasIns() ? BattleManager::Ins() : nullptr;
    ShowSpinButton(battle != nullptr && battle->BattleState() == BattleStateEnum::RoleRound);
}
