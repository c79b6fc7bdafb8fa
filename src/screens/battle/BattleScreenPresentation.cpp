#include "screens/battle/BattleScreenPresentation.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/battle/BattleManager.h"
#include "core/battle/Monster.h"
#include "core/effect/BaseEffect.h"
#include "core/rune/BaseRune.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "framework/common/Logger.h"
#include "framework/timer/Timer.h"
#include "screens/common/LoadedTemplate.h"
#include "screens/props/PropsAnimUtils.h"
#include "screens/props/PropsMono.h"
#include "screens/rune/RuneAnimUtils.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"

namespace {

// The rune animations act on the live rune objects (their views show them).
BaseRune* Live(const BaseRune& rune) { return const_cast<BaseRune*>(&rune); }

// Where projectiles aim: halfway between the current monster's pivot and its head.
bool MonsterTargetPoint(engine::Vector2& point) {
    if (!BattleManager::HasIns()) return false;
    const Monster* monster = BattleManager::Ins()->Monster();
    if (monster == nullptr) return false;
    const engine::Vector2 body = monster->GetNode().Rect().WorldPosition();
    const engine::Vector2 head = monster->HeadTrans().Rect().WorldPosition();
    point = {body.x + (head.x - body.x) / 2, body.y + (head.y - body.y) / 2};
    return true;
}

using ProjectilePool = engine::ObjectPool<engine::Weak<engine::Node>>;

// Read once when the battle starts; the pool builds from it.
std::shared_ptr<ProjectilePool> MakeProjectilePool() {
    std::string error;
    std::shared_ptr<const LoadedTemplate> projectile = LoadedTemplate::Load(BattleScreenPresentation::kProjectileTemplate, error);
    if (!projectile) Logger::Error("特效资源加载失败: " + error);
    return std::make_shared<ProjectilePool>(
        [projectile] {
            if (!projectile) return engine::Weak<engine::Node>();
            std::string failure;
            engine::Node* node = projectile->Instantiate(nullptr, &failure);
            if (node == nullptr) Logger::Error("特效资源加载失败: " + failure);
            return engine::Weak<engine::Node>(node);
        },
        [](engine::Weak<engine::Node>& node) { node->SetActive(true); },
        [](engine::Weak<engine::Node>& node) { node->SetActive(false); },
        [](engine::Weak<engine::Node>& node) {
            if (node && !node->IsDestroyed()) engine::Node::Destroy(*node);
        });
}

// Back to the pool after `seconds`; a pool that is gone by then (the battle ended) drops it.
void ReleaseLater(std::weak_ptr<ProjectilePool> pool, engine::Weak<engine::Node> node, float seconds) {
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (handle == nullptr) return;
    handle->Start(seconds).onEnd.Attach([pool, node](GameTimer::TimeHandle&, bool) {
        if (std::shared_ptr<ProjectilePool> live = pool.lock()) {
            live->Release(node);
        } else if (engine::Node* target = node.Get(); target != nullptr && !target->IsDestroyed()) {
            engine::Node::Destroy(*target);
        }
    });
}

}  // namespace

BattleScreenPresentation::BattleScreenPresentation() : _projectiles(MakeProjectilePool()) {
    RuneMonoPlatform::SetCurrent(std::make_unique<RuneMonoPlatform>());
}

BattleScreenPresentation::~BattleScreenPresentation() { RuneMonoPlatform::SetCurrent(nullptr); }

void BattleScreenPresentation::RegisterPropsMono(const BaseProps& props, PropsMono& mono) {
    if (_propsMonoDic.contains(&props)) Logger::Error("同一个道具执行了两次添加???");
    _propsMonoDic[&props] = engine::Weak<PropsMono>(&mono);
}

PropsMono* BattleScreenPresentation::FindPropsMono(const BaseProps& props) const {
    const auto it = _propsMonoDic.find(&props);
    return it == _propsMonoDic.end() ? nullptr : it->second.Get();
}

void BattleScreenPresentation::RegisterSelectedRuneMono(int index, RuneMono& mono) {
    _selectedRuneMonoDic[index] = engine::Weak<RuneMono>(&mono);
}

RuneMono* BattleScreenPresentation::SelectedRuneMono(int index) const {
    const auto it = _selectedRuneMonoDic.find(index);
    return it == _selectedRuneMonoDic.end() ? nullptr : it->second.Get();
}

engine::Routine BattleScreenPresentation::RuneTrigger(const BaseRune& rune, float time) {
    return RuneAnimUtils::EffectTrigger(Live(rune), time);
}

engine::Routine BattleScreenPresentation::RuneDrop(const BaseRune& rune, float time) { return RuneAnimUtils::DropAnim(Live(rune), time); }

engine::Routine BattleScreenPresentation::RuneReplace(const BaseRune& rune, const BaseRune* oldRune, float time) {
    return RuneAnimUtils::ReplaceAnim(Live(rune), oldRune != nullptr ? Live(*oldRune) : nullptr, time);
}

engine::Routine BattleScreenPresentation::RuneDisappear(const BaseRune& rune, float time) {
    return RuneAnimUtils::DisappearAnim(Live(rune), time);
}

void BattleScreenPresentation::RuneRemoved(RuneCell cell) {
    if (RuneMonoPlatform* views = RuneMonoPlatform::Current()) {
        if (RuneMono* view = views->Item(cell)) view->GetNode().Rect().SetLocalScale({1, 1, 1});
    }
}

engine::Routine BattleScreenPresentation::RuneMove(const BaseRune& rune, const BaseRune& target, float time) {
    return RuneAnimUtils::Move(Live(rune), Live(target), time);
}

engine::Routine BattleScreenPresentation::PropsTrigger(const BaseProps& props, float time) {
    return PropsAnimUtils::EffectTrigger(FindPropsMono(props), time);
}

// The projectile: made under the dealing view, turned towards the monster, flown there in the
// effect's flight time, released a while after it was made. Nothing without a view or a monster.
void BattleScreenPresentation::LaunchProjectile(PresentationSource from) {
    engine::Node* parent = nullptr;
    if (from.rune != nullptr) {
        const RuneMonoPlatform* views = RuneMonoPlatform::Current();
        if (RuneMono* view = views != nullptr ? views->Item(from.rune->Pos()) : nullptr) parent = &view->GetNode();
    } else if (from.props != nullptr) {
        if (PropsMono* view = FindPropsMono(*from.props)) parent = &view->GetNode();
    }
    engine::Vector2 target;
    if (parent == nullptr || parent->IsDestroyed() || !MonsterTargetPoint(target)) return;
    engine::Weak<engine::Node> pooled = _projectiles->Get();
    if (!pooled) return;
    engine::Node& projectile = *pooled;
    projectile.SetParent(parent);
    projectile.SetAsLastSibling();
    projectile.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    projectile.Rect().SetAnchoredPosition({0, 0});
    projectile.Rect().SetLocalScale({1, 1, 1});
    const engine::Vector2 start = projectile.Rect().WorldPosition();
    const float degrees = std::atan2(target.y - start.y, target.x - start.x) * 180.0f / 3.14159265f - 90.0f;
    projectile.Rect().SetLocalRotation(degrees);
    engine::DOMove(projectile, target, BaseEffect::kProjectileFlyTime).SetEase(engine::Ease::Linear);
    ReleaseLater(_projectiles, pooled, kProjectileLifeTime);
}
