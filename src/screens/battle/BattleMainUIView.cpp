/*
 * Wires the battle screen together and runs the spin presentation as a routine. Awake finds the
 * layers and loads what they draw, Display connects them to the battle's presentation and starts
 * listening, and AfterDisable undoes the listening and the guide anchors. In between, battle
 * events drive the view: state changes start the spin routine, refresh an anchor or drop the
 * keyboard focus, and damage events look up a shake row. The layer pointers may be null when a
 * part is missing, so each use checks them. The battle is looked up through RunningBattle when
 * needed and is never stored.
 */
#include "screens/battle/BattleMainUIView.h"

#include <memory>
#include <string>
#include <vector>

#include "config/ConfGameConstDataCache.h"
#include "config/ConfScreenShockDataCache.h"
#include "core/battle/BattleStateEnum.h"
#include "core/battle/BattleManager.h"
#include "core/battle/LottoResult.h"
#include "core/battle/Monster.h"
#include "core/battle/MonsterData.h"
#include "core/rune/BaseRune.h"
#include "engine/render/CameraShake.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteCache.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideUtils.h"
#include "screens/battle/BattleMainBattleLayer.h"
#include "screens/battle/BattleMainBottomLayer.h"
#include "screens/battle/BattleMainPropsLayer.h"
#include "screens/battle/BattleMainRunePlatformLayer.h"
#include "screens/battle/BattleMainRuneSkillLayer.h"
#include "screens/battle/BattleMainUIContent.h"
#include "screens/battle/BattleScreenPresentation.h"
#include "screens/common/LoadedTemplate.h"
#include "screens/common/ViewWidgets.h"
#include "screens/rune/RuneAnimUtils.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"
#include "screens/setting/SettingUIContent.h"
#include "widgets/SpriteByQuality.h"

using Orvel::Event::EventManager;

namespace {

// Null when no battle exists, which callers must expect: the view is built ahead of the battle.
BattleManager* RunningBattle() { return BattleManager::HasIns() ? BattleManager::Ins() : nullptr; }

// A failed load is logged and gives null, which is handed on to the layers as it is.
std::shared_ptr<const View::SpriteByQuality> LoadQualitySprites(const char* path) {
    auto loaded = View::SpriteByQuality::Load(path);
    if (!loaded.ok()) {
        Logger::Error("品质图片表加载失败: " + loaded.error);
        return nullptr;
    }
    return loaded.value;
}

std::shared_ptr<const LoadedTemplate> LoadTemplate(const char* path) {
    std::string error;
    std::shared_ptr<const LoadedTemplate> loaded = LoadedTemplate::Load(path, error);
    if (!loaded) Logger::Error("界面模板加载失败: " + error);
    return loaded;
}

// Logs only when the node exists but lacks the component; a path without a node just gives null
// here.
template <class T>
T* Layer(engine::Node& root, const char* path) {
    engine::Node* node = ViewWidgets::Find(root, path);
    T* layer = node != nullptr ? node->GetComponent<T>() : nullptr;
    if (node != nullptr && layer == nullptr) Logger::Error(std::string("界面节点缺少层组件: ") + node->Path());
    return layer;
}

}  // namespace

void BattleMainUIView::Awake() {
    engine::Node& root = GetNode();
    battleLayer = Layer<BattleMainBattleLayer>(root, "BattleLayer");
    runeSkillLayer = Layer<BattleMainRuneSkillLayer>(root, "RuneSkillLayer");
    runePlatformLayer = Layer<BattleMainRunePlatformLayer>(root, "RunePlatformLayer");
    propsLayer = Layer<BattleMainPropsLayer>(root, "PropsLayer");
    bottomLayer = Layer<BattleMainBottomLayer>(root, "BottomLayer");
    shaker = root.GetComponent<engine::CameraShake>();
    settingBtn = ViewWidgets::FindButton(root, "Top/SettingButton");
    ViewWidgets::BindClick(root, "Top/SettingButton", [this] { OnSettingClick(); });

    // Everything the battle will draw is read now (the view is built ahead of the battle), so
    // that nothing waits on the disk while it runs.
    for (const char* atlas : kBattleAtlases) engine::SpriteCache::TryGetAtlas(atlas);
    const std::shared_ptr<const View::SpriteByQuality> runeFrames = LoadQualitySprites(kRuneFrameSprites);
    // This one template and the frame table above are shared by the machine, skill and bottom
    // layers.
    const std::shared_ptr<const LoadedTemplate> cell = LoadTemplate(kRuneMonoTemplate);
    if (runePlatformLayer != nullptr) {
        runePlatformLayer->SetQualitySprites(runeFrames);
        runePlatformLayer->SetCellTemplate(cell);
    }
    // The slot views have to exist before Display, which registers them with the presentation.
    if (runeSkillLayer != nullptr) runeSkillLayer->Build(cell, runeFrames);
    if (bottomLayer != nullptr) bottomLayer->Build(cell, runeFrames);
    if (propsLayer != nullptr) {
        propsLayer->SetQualitySprites(LoadQualitySprites(kPropsFrameSprites));
        propsLayer->SetItemTemplate(LoadTemplate(kPropsMonoTemplate));
    }
}

// Does nothing more when AfterDisable has already stopped the listening; otherwise the handlers
// are removed here, before the object they point to is gone.
void BattleMainUIView::OnDestroy() {
    Listen(false);
    UIView::OnDestroy();
}

// Switches all event handlers together. A call that asks for the current state returns at once, so
// Display and AfterDisable may repeat without doubling a handler. Any listener added in the first
// branch needs its counterpart in the second.
void BattleMainUIView::Listen(bool on) {
    if (on == _listening) return;
    _listening = on;
    if (on) {
        EventManager::AddListener<BattleStateChangedEve>(this, &BattleMainUIView::OnBattleStateChanged);
        EventManager::AddListener<RoleGetDamageEve>(this, &BattleMainUIView::OnRoleGetDamage);
        EventManager::AddListener<MonsterGetDamageEve>(this, &BattleMainUIView::OnMonsterGetDamage);
        EventManager::AddListener<InsertedRuneToPlatformEve>(this, &BattleMainUIView::OnInsertedRune);
        // Before the guide's event triggers, which point at the anchor registered here.
        EventManager::AddListener<RuneCanUsedEve>(this, &BattleMainUIView::OnRuneCanUsedEve, kGuideAnchorPriority);
        EventManager::AddListener<RuneCanMergeEve>(this, &BattleMainUIView::OnRuneCanMergeEve, kGuideAnchorPriority);
    } else {
        EventManager::RemoveListener<BattleStateChangedEve>(this, &BattleMainUIView::OnBattleStateChanged);
        EventManager::RemoveListener<RoleGetDamageEve>(this, &BattleMainUIView::OnRoleGetDamage);
        EventManager::RemoveListener<MonsterGetDamageEve>(this, &BattleMainUIView::OnMonsterGetDamage);
        EventManager::RemoveListener<InsertedRuneToPlatformEve>(this, &BattleMainUIView::OnInsertedRune);
        EventManager::RemoveListener<RuneCanUsedEve>(this, &BattleMainUIView::OnRuneCanUsedEve);
        EventManager::RemoveListener<RuneCanMergeEve>(this, &BattleMainUIView::OnRuneCanMergeEve);
    }
    BattleManager* battle = RunningBattle();
    if (battle == nullptr) return;
    // The shake delegate belongs to the battle object, not to the event manager, so it has its own
    // flag: the listeners can be on while no battle was there to attach to.
    if (on && !_shakeAttached) {
        battle->OnShakeOnce.Attach(this, &BattleMainUIView::OnShakeOnce);
        _shakeAttached = true;
    } else if (!on && _shakeAttached) {
        battle->OnShakeOnce.Detach(this, &BattleMainUIView::OnShakeOnce);
        _shakeAttached = false;
    }
}

void BattleMainUIView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    engine::Button* spin = bottomLayer != nullptr ? bottomLayer->LottoBtn() : nullptr;
    // Without a bottom layer or button the anchor is registered as null.
    GuideUtils::RegisterObj(ConfigData::Conf_View_Enum::BattleMain, "goBtn", spin != nullptr ? &spin->GetNode() : nullptr);
    // Content of another type, or none, gives null and is treated like a preloaded view.
    const auto* content = dynamic_cast<const BattleMainUIContent*>(uiContent.get());
    BattleScreenPresentation* presentation = content != nullptr ? content->Presentation : nullptr;
    if (propsLayer != nullptr) propsLayer->SetPresentation(presentation);
    if (presentation != nullptr && runeSkillLayer != nullptr) {
        // The slot index used here is the position of the pick in the spin, 0 to 2; slots without
        // a view are left out.
        for (int i = 0; i < BattleMainRuneSkillLayer::kSlotCount; ++i) {
            if (RuneMono* slot = runeSkillLayer->Slot(i)) presentation->RegisterSelectedRuneMono(i, *slot);
        }
    }
    UIView::Display(uiContent);
    // A preloaded view stops here: it is displayed, but it neither listens nor hands anchors to a
    // battle.
    if (presentation == nullptr) return;
    Listen(true);
    // The layers listen from here on; the battle starts once it knows the anchors.
    if (battleLayer != nullptr) battleLayer->RegisterAnchors();
}

// Listening ends before the anchors are dropped, so no late rune event can register one again.
void BattleMainUIView::AfterDisable(const Orvel::UIFramework::UIContentPtr& uiContent) {
    Listen(false);
    GuideUtils::UnRegisterAllObj(ConfigData::Conf_View_Enum::BattleMain);
    UIView::AfterDisable(uiContent);
}

void BattleMainUIView::OnSettingClick() {
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::ButtonClick_1);
    Orvel::UIFramework::UIManager::Push(std::make_shared<SettingUIContent>());
}

// A tap on the focused cell goes first, but only while that cell is still lit; in any other case
// the key acts as the spin button.
bool BattleMainUIView::OnDeviceClickEnter() {
    if (RuneMono* cell = _focusedCell.Get(); cell != nullptr && cell->IsStressState()) {
        // The focus is cleared before the tap, so the cell's jump light is off when the click is
        // handled. The local pointer keeps the cell reachable after _focusedCell is reset.
        ClearFocus();
        cell->OnClick();
        return true;
    }
    if (bottomLayer != nullptr) bottomLayer->OnLottoClick();
    return true;
}

bool BattleMainUIView::OnShortcutKey(engine::ShortcutKey key) {
    switch (key) {
        case engine::ShortcutKey::Space:
            if (bottomLayer != nullptr) bottomLayer->OnLottoClick();
            return true;
        case engine::ShortcutKey::Tab: FocusNextStressedCell(); return true;
        default: return false;
    }
}

// Harmless without a focus, or when the focused cell no longer exists.
void BattleMainUIView::ClearFocus() {
    if (RuneMono* cell = _focusedCell.Get()) cell->ClearJumpSelectState();
    _focusedCell = nullptr;
}

RuneMono* BattleMainUIView::FocusNextStressedCell() {
    if (runePlatformLayer == nullptr) return nullptr;
    const std::vector<RuneMono*> lit = runePlatformLayer->StressedViews();
    // Read before ClearFocus, which resets the handle; the search below needs the old cell to find
    // its successor.
    RuneMono* current = _focusedCell.Get();
    ClearFocus();
    if (lit.empty()) return nullptr;
    // Stays 0 when nothing was focused or the old cell is no longer lit, so the walk restarts at
    // the first one. With three lit cells, a focus on index 2 gives (2 + 1) % 3 = 0 and wraps.
    std::size_t next = 0;
    for (std::size_t i = 0; i < lit.size(); ++i) {
        if (lit[i] == current) next = (i + 1) % lit.size();
    }
    _focusedCell = lit[next];
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::RuneLottoJump);
    lit[next]->OnLottoJumpAnim(RuneAnimUtils::kJumpTime, true);
    return lit[next];
}

void BattleMainUIView::OnInsertedRune(const InsertedRuneToPlatformEve*) { ClearFocus(); }

// An event without a cell registers nothing and leaves the anchor as it was.
void BattleMainUIView::OnRuneCanUsedEve(const RuneCanUsedEve* e) {
    if (e->RuneMono() != nullptr) GuideUtils::RegisterObj(ConfigData::Conf_View_Enum::BattleMain, "canUsed", &e->RuneMono()->GetNode());
}

void BattleMainUIView::OnRuneCanMergeEve(const RuneCanMergeEve* e) {
    if (e->RuneMono() != nullptr) GuideUtils::RegisterObj(ConfigData::Conf_View_Enum::BattleMain, "canMerge", &e->RuneMono()->GetNode());
}

// ---- Shakes --------------------------------------------------------------------------------------

void BattleMainUIView::ShakeOnce(const ConfigData::Conf_ScreenShock_Struct& row) {
    engine::CameraShake* camera = shaker.Get();
    // A hidden view or a row with magnitude 0 or less gives no shake.
    if (camera == nullptr || !GetNode().ActiveInHierarchy() || row.magnitude() <= 0) return;
    camera->ShakeOnce(row.magnitude(), row.roughness(), row.fadeInTime(), row.fadeOutTime());
}

void BattleMainUIView::OnShakeOnce(const ConfigData::Conf_ScreenShock_Struct& row) { ShakeOnce(row); }

// The first argument of the lookup separates the two sides: true for damage to a monster, false
// for damage to the role. No row for the damage means no shake.
void BattleMainUIView::OnMonsterGetDamage(const MonsterGetDamageEve* e) {
    if (const ConfigData::Conf_ScreenShock_Struct* row = ConfScreenShockDataCache::GetData(true, e->Damage())) ShakeOnce(*row);
}

void BattleMainUIView::OnRoleGetDamage(const RoleGetDamageEve* e) {
    const Monster* monster = e->Monster();
    // Only hits by a boss shake the screen; a hit without a monster or without its data is passed
    // over.
    if (monster == nullptr || monster->Data() == nullptr || !monster->Data()->IsBoss()) return;
    if (const ConfigData::Conf_ScreenShock_Struct* row = ConfScreenShockDataCache::GetData(false, e->Damage())) ShakeOnce(*row);
}

// ---- Spin presentation ------------------------------------------------------------------------------

void BattleMainUIView::OnBattleStateChanged(const BattleStateChangedEve* e) {
    using ConfigData::Conf_View_Enum;
    // Looked up anew each time, since the cell that was empty before may be filled by now. With no
    // platform or no empty cell the anchor becomes null.
    if (e->To() == BattleStateEnum::BeforeRoleRound) {
        const RuneMonoPlatform* views = RuneMonoPlatform::Current();
        RuneMono* empty = views != nullptr ? views->GetEmptyRuneMono() : nullptr;
        GuideUtils::RegisterObj(Conf_View_Enum::BattleMain, "emptyRune", empty != nullptr ? &empty->GetNode() : nullptr);
    }
    if (e->To() == BattleStateEnum::BattleOver) GuideUtils::UnRegisterAllObj(Conf_View_Enum::BattleMain);
    if (e->To() == BattleStateEnum::Lotto) StartRoutine(OnLottoFinish());
    // The focus survives only in the two states named here; any other state drops it.
    if (e->To() != BattleStateEnum::RoleRound && e->To() != BattleStateEnum::BeforeRoleRound) ClearFocus();
}

// Shows the picks one after another, each step waiting for the one before. Every path that still
// finds a battle ends in LottoFinish, which tells it that the presentation is over.
engine::Routine BattleMainUIView::OnLottoFinish() {
    BattleManager* battle = RunningBattle();
    const LottoResult* result = battle != nullptr ? battle->LastLottoResult() : nullptr;
    // With nothing to show, the end is reported at once so that the battle is not left waiting.
    if (result == nullptr) {
        if (battle != nullptr) battle->LottoFinish();
        co_return;
    }
    // Picks and skill name are copied into locals, because the routine is suspended many times and
    // must not depend on the result object staying unchanged.
    const std::vector<std::shared_ptr<BaseRune>> picks = result->RuneList();
    const std::string skill = result->GetSkillName();
    const float interval = ConfGameConstDataCache::ValueFloat(ConfigData::Conf_GameConst_Enum::IntervalTime);
    int slot = 0;
    std::vector<const BaseRune*> earlierPicks;
    for (const std::shared_ptr<BaseRune>& rune : picks) {
        if (runePlatformLayer != nullptr) co_await runePlatformLayer->JumpProcesser(rune, earlierPicks);
        // Added only after the jump, so a pick is never in its own list: for picks A, B, C the
        // calls get {}, {A} and {A, B}.
        earlierPicks.push_back(rune.get());
        if (runeSkillLayer != nullptr) {
            // A copy of the pick flies into its slot while the row shows it.
            StartRoutine(RuneAnimUtils::ReplaceSelect(rune.get(), runeSkillLayer->Slot(slot)));
            runeSkillLayer->ShowSelectedRune(rune);
        }
        ++slot;
        co_await engine::Wait::Seconds(interval);
    }
    // Adds 1.2 s with a skill layer: 0.4 s here, 0.4 s inside ShowSkillName before the name
    // appears, and 0.4 s to read it. A spin without a skill skips all of it.
    if (!skill.empty()) {
        co_await engine::Wait::Seconds(kSkillNameWait);
        if (runeSkillLayer != nullptr) co_await runeSkillLayer->ShowSkillName(skill);
        co_await engine::Wait::Seconds(kSkillNameWait);
    }
    // Looked up again instead of using the pointer from the start, since the battle may have ended
    // during the waits.
    if (BattleManager* current = RunningBattle()) current->LottoFinish();
}
