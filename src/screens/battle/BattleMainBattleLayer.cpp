/*
 * Keeps the battle screen's level text, name plates and HP bars in step with the battle. Awake
 * finds the widgets, and events tell the layer when a fighter is created, the role is upgraded, a
 * save is applied or the battle changes state. A created fighter is remembered, given its picture
 * and damage text, and listened to for HP loss until it is replaced or the layer is destroyed. The
 * damage numbers are the exception: LateUpdate polls them each frame. Widgets and fighters are
 * checked for null on use, as any of them may be missing.
 */
#include "screens/battle/BattleMainBattleLayer.h"

#include <string>

#include "config/LanguageMagr.h"
#include "core/battle/BattleStateEnum.h"
#include "core/battle/BattleManager.h"
#include "core/battle/Monster.h"
#include "core/battle/MonsterData.h"
#include "core/battle/Role.h"
#include "core/battle/RoleData.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Text.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "screens/common/ViewWidgets.h"

using Orvel::Event::EventManager;

namespace {

constexpr std::string_view kCharacterAtlas = "Sprites/CharacterAltas";
constexpr int kLossHpFontSize = 64;

// The first node of that name in the subtree (the monsters' pictures sit below their animated child).
engine::Node* FindDescendant(engine::Node& root, std::string_view name) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::Node& child = root.Child(i);
        if (child.Name() == name) return &child;
        // Searches depth first: a child's whole subtree is tried before its next sibling, so with
        // equal names a deeper node in an earlier branch wins.
        if (engine::Node* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

// Sets the range before the value so that the value is measured against the right maximum: 80 of
// 120 HP gives a range of 0 to 120 and a value of 80. A maximum of 0 or less becomes 1, so the
// range is never empty. The bar only displays, so its change callbacks are not triggered.
void FillBar(engine::Slider* bar, long long hp, int maxHp) {
    if (bar == nullptr) return;
    bar->SetRange(0, static_cast<float>(maxHp > 0 ? maxHp : 1));
    bar->SetValueWithoutNotify(static_cast<float>(hp));
}

}  // namespace

// Looks the widgets up by path, so renaming a node in the template breaks the link without an
// error here; the later code then skips that widget. Until the fighters exist, names are blank and
// bars full.
void BattleMainBattleLayer::Awake() {
    engine::Node& root = GetNode();
    levelText = ViewWidgets::FindText(root, "Level/Text");
    roleGenPos = ViewWidgets::Find(root, "RoleGenPos");
    roleName = ViewWidgets::FindText(root, "RoleHud/Name");
    roleHp = ViewWidgets::FindComponent<engine::Slider>(root, "RoleHud/Hp");
    monsterGenPos = ViewWidgets::Find(root, "MonsterGenPos");
    monsterHud = ViewWidgets::Find(root, "MonsterHud");
    monsterName = ViewWidgets::FindText(root, "MonsterHud/Name");
    monsterHp = ViewWidgets::FindComponent<engine::Slider>(root, "MonsterHud/Hp");
    // The plate starts off at its hidden position, keeping its height, and waits for the first
    // monster to slide it in.
    if (engine::Node* plate = monsterHud.Get()) plate->Rect().SetAnchoredPosition({kPlateHiddenX, plate->Rect().AnchoredPosition().y});
    if (engine::Text* text = roleName.Get()) text->SetText("");
    if (engine::Text* text = monsterName.Get()) text->SetText("");
    if (engine::Slider* bar = roleHp.Get()) bar->SetNormalizedValue(1);
    if (engine::Slider* bar = monsterHp.Get()) bar->SetNormalizedValue(1);
}

void BattleMainBattleLayer::OnEnable() {
    // The flag keeps the five listeners attached at most once, and OnDisable must remove exactly
    // the same five.
    if (_listening) return;
    EventManager::AddListener<BattleStateChangedEve>(this, &BattleMainBattleLayer::OnBattleStateChanged);
    EventManager::AddListener<ApplyArchiveFinishEve>(this, &BattleMainBattleLayer::OnApplyArchiveFinish);
    EventManager::AddListener<CreateRoleEve>(this, &BattleMainBattleLayer::OnCreateRole);
    EventManager::AddListener<CreateMonsterEve>(this, &BattleMainBattleLayer::OnCreateMonster);
    EventManager::AddListener<RoleUpgradeEve>(this, &BattleMainBattleLayer::OnRoleUpgrade);
    _listening = true;
}

// Only the battle events stop here. The HP handlers stay attached until OnDestroy, so the bars
// still follow the current fighters while the layer is disabled.
void BattleMainBattleLayer::OnDisable() {
    if (!_listening) return;
    EventManager::RemoveListener<BattleStateChangedEve>(this, &BattleMainBattleLayer::OnBattleStateChanged);
    EventManager::RemoveListener<ApplyArchiveFinishEve>(this, &BattleMainBattleLayer::OnApplyArchiveFinish);
    EventManager::RemoveListener<CreateRoleEve>(this, &BattleMainBattleLayer::OnCreateRole);
    EventManager::RemoveListener<CreateMonsterEve>(this, &BattleMainBattleLayer::OnCreateMonster);
    EventManager::RemoveListener<RoleUpgradeEve>(this, &BattleMainBattleLayer::OnRoleUpgrade);
    _listening = false;
}

void BattleMainBattleLayer::OnDestroy() {
    // The fighters' data may outlive this layer, so its handlers must go before it does. The tween
    // is stopped for the same reason: the plate's node could otherwise still be moved.
    UnlistenHp();
    _plateTween.Kill();
}

// Registers both anchors or neither, so the battle does not get a place for one fighter and none
// for the other.
void BattleMainBattleLayer::RegisterAnchors() {
    BattleManager* battle = BattleManager::HasIns() ? BattleManager::Ins() : nullptr;
    engine::Node* role = roleGenPos.Get();
    engine::Node* monster = monsterGenPos.Get();
    if (battle == nullptr || role == nullptr || monster == nullptr) return;
    battle->RegisterRoleParent(*role);
    battle->RegisterMonsterParent(*monster);
}

void BattleMainBattleLayer::UnlistenHp() {
    if (Role* role = _role.Get(); role != nullptr && role->Data() != nullptr)
        role->Data()->OnLossHp.Detach(this, &BattleMainBattleLayer::OnRoleLossHp);
    if (Monster* monster = _monster.Get(); monster != nullptr && monster->Data() != nullptr)
        monster->Data()->OnLossHp.Detach(this, &BattleMainBattleLayer::OnMonsterLossHp);
    // Forgetting the fighters makes a second call harmless, since there is nothing left to detach.
    _role = nullptr;
    _monster = nullptr;
}

// Gives a fighter its visible parts. Each part is added only if its node exists and has none yet,
// so dressing the same fighter twice changes nothing.
void BattleMainBattleLayer::Dress(BaseActor& actor) {
    engine::Node& node = actor.GetNode();
    // The fighter's template root carries the prefab's name, which is its picture's name.
    if (engine::Node* body = FindDescendant(node, "Body"); body != nullptr && body->GetComponent<engine::Image>() == nullptr) {
        engine::Image& picture = body->AddComponent<engine::Image>();
        picture.SetSprite(engine::SpriteCache::GetSprite(kCharacterAtlas, node.Name()));
        picture.SetPreserveAspect(true);
        // Neither the picture nor the number below may catch touches meant for the controls around
        // them.
        picture.raycastTarget = false;
    }
    // Unlike the body, the number is looked up with the node's own Find, and ShowLossHp must use
    // the same lookup to reach this text.
    if (engine::Node* number = node.Find("LossHp"); number != nullptr && number->GetComponent<engine::Text>() == nullptr) {
        engine::Text& text = number->AddComponent<engine::Text>();
        text.SetFontSize(kLossHpFontSize);
        text.SetFontStyle(engine::FontStyle::Bold);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        text.SetColor(engine::Color(1.0f, 0.93f, 0.55f, 1));
        text.raycastTarget = false;
    }
}

void BattleMainBattleLayer::ShowLossHp(BaseActor* actor) {
    if (actor == nullptr) return;
    engine::Node* number = actor->GetNode().Find("LossHp");
    engine::Text* text = number != nullptr ? number->GetComponent<engine::Text>() : nullptr;
    // Compared first because this runs every frame while the number seldom changes; an equal text
    // is not set again.
    if (text != nullptr && text->GetText() != actor->LossHpText()) text->SetText(actor->LossHpText());
}

// The fighters write their numbers when they are hit; the texts follow them here.
void BattleMainBattleLayer::LateUpdate() {
    ShowLossHp(_role.Get());
    ShowLossHp(_monster.Get());
}

// The event only signals that a role was made; the role itself is fetched from the BattleManager.
// If it or its data is missing, the previous role stays in place.
void BattleMainBattleLayer::OnCreateRole(const CreateRoleEve*) {
    BattleManager* battle = BattleManager::Ins();
    Role* role = battle != nullptr ? battle->Role() : nullptr;
    if (role == nullptr || role->Data() == nullptr) return;
    // Detached before _role is overwritten, as afterwards the old data could no longer be reached.
    // It also keeps a repeated event for the same role from attaching the handler twice.
    if (Role* old = _role.Get(); old != nullptr && old->Data() != nullptr)
        old->Data()->OnLossHp.Detach(this, &BattleMainBattleLayer::OnRoleLossHp);
    _role = role;
    Dress(*role);
    if (engine::Text* text = roleName.Get()) text->SetText(role->Data()->RoleName());
    // Needs _role to be set already, since it reads the fighter from there.
    RefreshRoleBar();
    role->Data()->OnLossHp.Attach(this, &BattleMainBattleLayer::OnRoleLossHp);
}

// Follows the same order as for the role: detach the old monster, remember the new one, dress it,
// fill the bar, then listen.
void BattleMainBattleLayer::OnCreateMonster(const CreateMonsterEve*) {
    BattleManager* battle = BattleManager::Ins();
    Monster* monster = battle != nullptr ? battle->Monster() : nullptr;
    if (monster == nullptr || monster->Data() == nullptr) return;
    if (Monster* old = _monster.Get(); old != nullptr && old->Data() != nullptr)
        old->Data()->OnLossHp.Detach(this, &BattleMainBattleLayer::OnMonsterLossHp);
    _monster = monster;
    Dress(*monster);
    SlidePlate(kPlateHiddenX, kPlateShownX);
    if (engine::Text* text = monsterName.Get()) text->SetText(monster->Data()->MonsterName());
    // Sets the range again because each monster can have a different maximum.
    FillBar(monsterHp.Get(), monster->Data()->Hp(), monster->Data()->MaxHp());
    monster->Data()->OnLossHp.Attach(this, &BattleMainBattleLayer::OnMonsterLossHp);
}

void BattleMainBattleLayer::SlidePlate(float from, float to) {
    // Stops a slide still under way, so two tweens never pull the plate in different directions. A
    // monster created while the plate is leaving makes it jump to the hidden position and come in
    // from there.
    _plateTween.Kill();
    engine::Node* plate = monsterHud.Get();
    if (plate == nullptr) return;
    plate->Rect().SetAnchoredPosition({from, plate->Rect().AnchoredPosition().y});
    _plateTween = engine::DOAnchorPosX(*plate, to, kPlateSlideTime);
}

// Updates the value only; the range was set by FillBar when the role was created or last
// refreshed.
void BattleMainBattleLayer::OnRoleLossHp() {
    Role* role = _role.Get();
    if (engine::Slider* bar = roleHp.Get(); bar != nullptr && role != nullptr && role->Data() != nullptr)
        bar->SetValueWithoutNotify(static_cast<float>(role->Data()->Hp()));
}

void BattleMainBattleLayer::OnMonsterLossHp() {
    Monster* monster = _monster.Get();
    if (engine::Slider* bar = monsterHp.Get(); bar != nullptr && monster != nullptr && monster->Data() != nullptr)
        bar->SetValueWithoutNotify(static_cast<float>(monster->Data()->Hp()));
}

// Sets range and value together, for the cases where the maximum may have changed: a new role, an
// upgrade or an applied save.
void BattleMainBattleLayer::RefreshRoleBar() {
    Role* role = _role.Get();
    if (role != nullptr && role->Data() != nullptr) FillBar(roleHp.Get(), role->Data()->Hp(), role->Data()->MaxHp());
}

void BattleMainBattleLayer::RefreshLevel() {
    BattleManager* battle = BattleManager::Ins();
    // Skips the text lookup when the level shown is already right.
    if (battle == nullptr || battle->Level() == _shownLevel) return;
    _shownLevel = battle->Level();
    if (engine::Text* text = levelText.Get()) text->SetText(LanguageMagr::Id2Text(kLevelText, _shownLevel));
}

void BattleMainBattleLayer::OnBattleStateChanged(const BattleStateChangedEve* e) {
    // The plate leaves when the monster dies, and OnCreateMonster brings it back for the next one.
    if (e->To() == BattleStateEnum::KilledMonster) SlidePlate(kPlateShownX, kPlateHiddenX);
    // The level is read on leaving these states, not on entering them, so a kill updates the text
    // only when the battle moves on.
    if (e->From() == BattleStateEnum::KilledMonster || e->From() == BattleStateEnum::BattleInit) RefreshLevel();
}

void BattleMainBattleLayer::OnApplyArchiveFinish(const ApplyArchiveFinishEve*) {
    // Clears the remembered level so that the text is written again even if the restored level
    // equals the one shown.
    _shownLevel = -1;
    RefreshLevel();
    RefreshRoleBar();
}

void BattleMainBattleLayer::OnRoleUpgrade(const RoleUpgradeEve*) { RefreshRoleBar(); }
