/*
 * Plays the battle core's animation requests on the views. Rune and item requests mostly go on to
 * RuneAnimUtils or PropsAnimUtils, while projectiles, shots and bursts are animated here with
 * tweens on pooled nodes. A shot finds its cell's view, takes a visual from a pool, moves it to
 * the point from MonsterTargetPoint and gives it back afterwards. The template projectiles have
 * one pool, built with the object; the special effects have one per name, created on first use.
 * Timers and flight routines hold the pools weakly, so a battle can end while they are still
 * pending.
 */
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
    // `point` is written only when the result is true, so callers must test the result before they
    // use it.
    if (!BattleManager::HasIns()) return false;
    const Monster* monster = BattleManager::Ins()->Monster();
    if (monster == nullptr) return false;
    const engine::Vector2 body = monster->GetNode().Rect().WorldPosition();
    const engine::Vector2 head = monster->HeadTrans().Rect().WorldPosition();
    // With the body at (0, 100) and the head at (40, 300) the point is (20, 200).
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
            // The lambda shares ownership of the template, so it stays loaded for as long as the
            // pool can still build from it.
            if (!projectile) return engine::Weak<engine::Node>();
            std::string failure;
            engine::Node* node = projectile->Instantiate(nullptr, &failure);
            if (node == nullptr) Logger::Error("特效资源加载失败: " + failure);
            return engine::Weak<engine::Node>(node);
        },
        [](engine::Weak<engine::Node>& node) { node->SetActive(true); },
        [](engine::Weak<engine::Node>& node) { node->SetActive(false); },
        [](engine::Weak<engine::Node>& node) {
            // The node sits under the view it was launched from and may already be gone together
            // with it, hence the check before destroying.
            if (node && !node->IsDestroyed()) engine::Node::Destroy(*node);
        });
}

// Back to the pool after `seconds`; a pool that is gone by then (the battle ended) drops it.
void ReleaseLater(std::weak_ptr<ProjectilePool> pool, engine::Weak<engine::Node> node, float seconds) {
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (handle == nullptr) return;
    // The callback keeps only a weak reference to the pool; a strong one would keep the pool alive
    // after the battle until the last timer ended.
    handle->Start(seconds).onEnd.Attach([pool, node](GameTimer::TimeHandle&, bool) {
        if (std::shared_ptr<ProjectilePool> live = pool.lock()) {
            live->Release(node);
        } else if (engine::Node* target = node.Get(); target != nullptr && !target->IsDestroyed()) {
            // With the pool gone there is nothing to return the node to, so it is destroyed here
            // unless that has already happened.
            engine::Node::Destroy(*target);
        }
    });
}

}  // namespace

// Installs a new, current RuneMonoPlatform, so the cell views have to be registered after this
// object is built.
BattleScreenPresentation::BattleScreenPresentation() : _projectiles(MakeProjectilePool()) {
    RuneMonoPlatform::SetCurrent(std::make_unique<RuneMonoPlatform>());
}

// Clears the current platform whichever one it is. An old presentation must therefore be destroyed
// before the next one is built, or it would remove the new one's platform.
BattleScreenPresentation::~BattleScreenPresentation() { RuneMonoPlatform::SetCurrent(nullptr); }

// The key is the item's address, not its id. An item has to be unregistered before it is freed, or
// a later item at the same address would find the old entry.
void BattleScreenPresentation::RegisterPropsMono(const BaseProps& props, PropsMono& mono) {
    if (_propsMonoDic.contains(&props)) Logger::Error("同一个道具执行了两次添加???");
    _propsMonoDic[&props] = engine::Weak<PropsMono>(&mono);
}

// An item that was never registered and one whose view has since been destroyed both give null.
// The dead entry stays in the map until it is unregistered or replaced.
PropsMono* BattleScreenPresentation::FindPropsMono(const BaseProps& props) const {
    const auto it = _propsMonoDic.find(&props);
    return it == _propsMonoDic.end() ? nullptr : it->second.Get();
}

// Registering an index again replaces the slot's view without a log entry, unlike the items above.
// The index is not range-checked.
void BattleScreenPresentation::RegisterSelectedRuneMono(int index, RuneMono& mono) {
    _selectedRuneMonoDic[index] = engine::Weak<RuneMono>(&mono);
}

RuneMono* BattleScreenPresentation::SelectedRuneMono(int index) const {
    const auto it = _selectedRuneMonoDic.find(index);
    return it == _selectedRuneMonoDic.end() ? nullptr : it->second.Get();
}

// Not a coroutine itself: it hands on the routine RuneAnimUtils builds, so how long the caller
// waits is decided there. The other one-line forwards work the same way.
engine::Routine BattleScreenPresentation::RuneTrigger(const BaseRune& rune, float time) {
    return RuneAnimUtils::EffectTrigger(Live(rune), time);
}

engine::Routine BattleScreenPresentation::RuneDrop(const BaseRune& rune, float time) { return RuneAnimUtils::DropAnim(Live(rune), time); }

// There may be no old rune; null is passed on as it is, and only a real one goes through Live.
engine::Routine BattleScreenPresentation::RuneReplace(const BaseRune& rune, const BaseRune* oldRune, float time) {
    return RuneAnimUtils::ReplaceAnim(Live(rune), oldRune != nullptr ? Live(*oldRune) : nullptr, time);
}

engine::Routine BattleScreenPresentation::RuneDisappear(const BaseRune& rune, float time) {
    return RuneAnimUtils::DisappearAnim(Live(rune), time);
}

// Views belong to cells, not to runes, so a scale left over from an animation would carry over to
// the next rune shown in this cell.
void BattleScreenPresentation::RuneRemoved(RuneCell cell) {
    if (RuneMonoPlatform* views = RuneMonoPlatform::Current()) {
        if (RuneMono* view = views->Item(cell)) view->GetNode().Rect().SetLocalScale({1, 1, 1});
    }
}

engine::Routine BattleScreenPresentation::RuneMove(const BaseRune& rune, const BaseRune& target, float time) {
    return RuneAnimUtils::Move(Live(rune), Live(target), time);
}

engine::Routine BattleScreenPresentation::PropsTrigger(const BaseProps& props, float time) {
    // The view can be null here and is passed on unchecked, so EffectTrigger has to cope with null
    // and still take its time.
    return PropsAnimUtils::EffectTrigger(FindPropsMono(props), time);
}

// The projectile: made under the dealing view, turned towards the monster, flown there in the
// effect's flight time, released a while after it was made. Nothing without a view or a monster.
void BattleScreenPresentation::LaunchProjectile(PresentationSource from) {
    engine::Node* parent = nullptr;
    // When both sources are set the rune wins, and the item is not tried even if the rune has no
    // view.
    if (from.rune != nullptr) {
        const RuneMonoPlatform* views = RuneMonoPlatform::Current();
        if (RuneMono* view = views != nullptr ? views->Item(from.rune->Pos()) : nullptr) parent = &view->GetNode();
    } else if (from.props != nullptr) {
        if (PropsMono* view = FindPropsMono(*from.props)) parent = &view->GetNode();
    }
    engine::Vector2 target;
    // Tested before the pool is touched, so a launch that cannot happen takes nothing out of it.
    // `target` is filled by the last test and is valid only past this line.
    if (parent == nullptr || parent->IsDestroyed() || !MonsterTargetPoint(target)) return;
    engine::Weak<engine::Node> pooled = _projectiles->Get();
    if (!pooled) return;
    engine::Node& projectile = *pooled;
    projectile.SetParent(parent);
    projectile.SetAsLastSibling();
    projectile.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    projectile.Rect().SetAnchoredPosition({0, 0});
    projectile.Rect().SetLocalScale({1, 1, 1});
    // Read after the new parent and the reset position are set, because a reused node still stands
    // where its last flight ended.
    const engine::Vector2 start = projectile.Rect().WorldPosition();
    // The sprite points up at rotation 0, while atan2 measures from the right, hence the 90
    // degrees taken off. A target straight above gives 90 - 90 = 0, one straight to the right
    // gives 0 - 90 = -90, a quarter turn clockwise.
    const float degrees = std::atan2(target.y - start.y, target.x - start.x) * 180.0f / 3.14159265f - 90.0f;
    projectile.Rect().SetLocalRotation(degrees);
    engine::DOMove(projectile, target, BaseEffect::kProjectileFlyTime).SetEase(engine::Ease::Linear);
    // The time counts from the launch, not from the arrival, so kProjectileFlyTime has to stay
    // below these 2 seconds or the projectile would vanish in mid-flight.
    ReleaseLater(_projectiles, pooled, kProjectileLifeTime);
}

// ---- Spin-result moves and special effects --------------------------------------------------------

#include <string>

#include "config/ConfigData/Conf_MusicDetail.h"
#include "core/rune/RunePlatform.h"
#include "engine/core/ObjectPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCache.h"
#include "framework/sound/SoundMagr.h"

// One pool of visuals per asset name. A visual is the sprite of that name in the effects' atlas,
// fitted into the size it is shown at, on a node named after it; idle ones wait inactive under no
// parent.
class BattleScreenPresentation::FxPools {
public:
    // Creates the pool for a name on first use. A reused visual still has the position, scale,
    // rotation and alpha its last tweens left, so all four are reset here; an effect that animates
    // another property needs a reset here too.
    engine::Weak<engine::Node> Get(const std::string& name, engine::Node& parent) {
        auto it = _pools.find(name);
        if (it == _pools.end()) it = _pools.emplace(name, MakePool(name)).first;
        engine::Weak<engine::Node> node = it->second->Get();
        if (engine::Node* visual = node.Get()) {
            visual->SetParent(&parent);
            visual->SetAsLastSibling();
            visual->Rect().SetAnchoredPosition({0, 0});
            visual->Rect().SetLocalScale({1, 1, 1});
            visual->Rect().SetLocalRotation(0);
            if (auto* image = visual->GetComponent<engine::Image>()) image->SetAlpha(1.0f);
        }
        return node;
    }

    // `name` must be the one the visual was taken with, as it selects the pool. An empty handle,
    // such as that of a visual destroyed with its parent, is dropped, because the pool's release
    // step uses the node without a check.
    void Release(const std::string& name, engine::Weak<engine::Node> node) {
        const auto it = _pools.find(name);
        if (it != _pools.end() && node) it->second->Release(std::move(node));
    }

private:
    using Pool = engine::ObjectPool<engine::Weak<engine::Node>>;

    static std::unique_ptr<Pool> MakePool(const std::string& name) {
        // A missing sprite is logged by the cache; the visual then shows as a plain square.
        engine::SpritePtr sprite = engine::SpriteCache::GetSprite(kEffectsAtlas, name);
        // Sprite and size are looked up once per name and copied into the factory, so further
        // visuals of that name need no new lookup.
        const engine::Vector2 size = ShownSize(name);
        return std::make_unique<Pool>(
            [name, sprite, size] {
                engine::Node& node = engine::Node::Create(name);
                engine::Image& image = node.AddComponent<engine::Image>();
                image.SetSprite(sprite);
                image.SetPreserveAspect(true);
                // Effects lie over the machine, so they must not catch taps meant for what is
                // below them.
                image.raycastTarget = false;
                node.Rect().SetSizeDelta(size);
                return engine::Weak<engine::Node>(&node);
            },
            [](engine::Weak<engine::Node>& node) { node->SetActive(true); },
            [](engine::Weak<engine::Node>& node) {
                node->SetActive(false);
                // Detached so that an idle visual does not go down with the cell or monster it was
                // last shown under.
                node->SetParent(nullptr);
            },
            [](engine::Weak<engine::Node>& node) {
                if (node) engine::Node::Destroy(*node);
            });
    }

    // The box each visual is fitted into, in canvas units (a cell is about 190 across).
    static engine::Vector2 ShownSize(const std::string& name) {
        // Prefixes are tested before the fallback: "UI_Missile_Hit" gets 260 by 260 and
        // "UI_Missile" 130 by 130, while "UI_Pistol_Hit" matches no branch and ends at 130 by 130.
        // A new effect name without its own branch is sized like a bullet or its burst.
        const bool hit = name.ends_with("_Hit");
        if (name.starts_with("UI_Water")) return hit ? engine::Vector2{200, 200} : engine::Vector2{96, 96};
        if (name.starts_with("UI_Missile")) return hit ? engine::Vector2{260, 260} : engine::Vector2{130, 130};
        // Over the whole machine.
        if (name == "UI_Atomic bomb") return {640, 640};
        if (name == "UI_Gastank") return {280, 280};
        if (name == "UI_Hen") return {120, 120};
        if (name == "UI_VR") return {240, 240};
        // The guns' bullets (long and thin) and their bursts.
        return hit ? engine::Vector2{130, 130} : engine::Vector2{34, 72};
    }

    std::unordered_map<std::string, std::unique_ptr<Pool>> _pools;
};

namespace {

using FxPoolsRef = std::weak_ptr<BattleScreenPresentation::FxPools>;

// Null stands for no platform, no view for the cell, or a destroyed view. The pointer is raw, so a
// routine has to ask again after each wait instead of keeping it.
engine::Node* CellNode(RuneCell cell) {
    const RuneMonoPlatform* views = RuneMonoPlatform::Current();
    RuneMono* view = views != nullptr ? views->Item(cell) : nullptr;
    return view != nullptr && !view->GetNode().IsDestroyed() ? &view->GetNode() : nullptr;
}

// Counts row by row: in a machine 5 cells wide, cell (2, 1) is 2 + 1 * 5 = 7. Numbers are unique
// as long as x stays below the width.
int CellNumber(RuneCell cell) { return cell.x + cell.y * RunePlatform::MatriSize.x; }

// Lets methods that are not coroutines return a plain wait when there is nothing to animate.
engine::Routine WaitOnly(float time) { co_await engine::Wait::Seconds(time); }

void PlaySound(int id) {
    // An id of 0 means silence, which is also the default of the sound fields in Flight.
    if (id != 0) SoundMagr::PlayByID(static_cast<ConfigData::Conf_MusicDetail_Enum>(id));
}

// Gives `node` back to its pool after `seconds`, unless the presentation has gone by then.
void ReleaseLater(FxPoolsRef pools, std::string name, engine::Weak<engine::Node> node, float seconds) {
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (handle == nullptr) return;
    // Name and node are captured by copy, since the callback runs long after the caller's own
    // variables are gone.
    handle->Start(seconds).onEnd.Attach([pools, name, node](GameTimer::TimeHandle&, bool) {
        if (std::shared_ptr<BattleScreenPresentation::FxPools> owner = pools.lock()) owner->Release(name, node);
    });
}

// How a burst shows: it pops up to full size, stays `hold` seconds, then fades out in `fade`
// seconds (before its visual goes back to the pool).
struct BurstLook {
    float hold = 0.8f;
    float fade = 0.6f;
};

// Used twice, as the length of the pop and as part of the fade's delay, so that the fade cannot
// start before the pop has ended.
constexpr float kBurstPopTime = 0.25f;

// A burst of `name` under `parent` for `lifeTime` seconds, at world point `at` when given.
void ShowFor(const std::shared_ptr<BattleScreenPresentation::FxPools>& pools, const std::string& name, engine::Node& parent,
             float lifeTime, const engine::Vector2* at = nullptr, BurstLook look = {}) {
    // `lifeTime` should cover pop, hold and fade, or the visual is returned before it has faded.
    // The default look needs 0.25 + 0.8 + 0.6 = 1.65 seconds, which fits into kBurstLifeTime of 2.
    engine::Weak<engine::Node> node = pools->Get(name, parent);
    if (engine::Node* visual = node.Get()) {
        // Get has centred the visual on its parent; a world point moves it away from there without
        // changing what it is parented to.
        if (at != nullptr) visual->Rect().SetWorldPosition(*at);
        // Replaces the full scale set by Get. OutBack then overshoots 1 a little before settling,
        // which makes the pop.
        visual->Rect().SetLocalScale({0.4f, 0.4f, 1});
        engine::DOScale(*visual, 1.0f, kBurstPopTime).SetEase(engine::Ease::OutBack);
        if (auto* image = visual->GetComponent<engine::Image>()) engine::DOFade(*image, 0.0f, look.fade).SetDelay(kBurstPopTime + look.hold);
    }
    // Also reached with an empty handle, which FxPools::Release ignores.
    ReleaseLater(pools, name, node, lifeTime);
}

// What flies from a cell to the monster and what bursts where it arrives.
struct Flight {
    // The shot methods fill this by position, so a field added or moved here has to be matched in
    // each of those lists.
    std::string flyFx;
    float flyTime = 0;
    int launchSound = 0;
    std::string burstFx;
    float burstLife = 0;
    int arrivalSound = 0;
    // The burst is parented to the monster instead of the cell.
    bool burstOnMonster = false;
};

// The visual flies from the cell to the monster's target point (linear, its up direction towards
// the target) and returns to its pool on arrival; then the burst appears there. Waits flyTime.
engine::Routine FlyThenBurst(FxPoolsRef poolsRef, RuneCell cell, Flight flight) {
    // A coroutine: its parameters are taken by value because it resumes after the caller's
    // temporaries have gone.
    engine::Node* from = CellNode(cell);
    engine::Vector2 target;
    std::shared_ptr<BattleScreenPresentation::FxPools> pools = poolsRef.lock();
    if (from == nullptr || pools == nullptr || !MonsterTargetPoint(target)) {
        // With no view, pools or monster the flight is skipped with its sounds, but the wait
        // stays, so the caller's timing does not change.
        co_await engine::Wait::Seconds(flight.flyTime);
        co_return;
    }
    engine::Weak<engine::Node> flying = pools->Get(flight.flyFx, *from);
    if (engine::Node* visual = flying.Get()) {
        const engine::Vector2 start = visual->Rect().WorldPosition();
        visual->Rect().SetLocalRotation(std::atan2(target.y - start.y, target.x - start.x) * 180.0f / 3.14159265f - 90.0f);
        engine::DOMove(*visual, target, flight.flyTime).SetEase(engine::Ease::Linear);
    }
    PlaySound(flight.launchSound);
    // Gives up the strong reference before waiting; held across the wait, it would keep the pools
    // alive after the presentation has ended.
    pools.reset();
    co_await engine::Wait::Seconds(flight.flyTime);
    pools = poolsRef.lock();
    if (pools == nullptr) co_return;
    pools->Release(flight.flyFx, flying);
    PlaySound(flight.arrivalSound);
    // Looked up again because the cell's view or the monster may have gone or changed during the
    // flight.
    engine::Node* burstParent = CellNode(cell);
    if (flight.burstOnMonster && BattleManager::HasIns() && BattleManager::Ins()->Monster() != nullptr) {
        burstParent = &BattleManager::Ins()->Monster()->GetNode();
    }
    // The target is measured anew, so the burst appears where the monster is now. Without a
    // monster there is no burst, even if the cell's view still exists.
    if (burstParent != nullptr && MonsterTargetPoint(target)) ShowFor(pools, flight.burstFx, *burstParent, flight.burstLife, &target);
}

}  // namespace

engine::Routine BattleScreenPresentation::RuneSelected(const BaseRune& rune, int count, bool audioEffect) {
    return RuneAnimUtils::Selected(Live(rune), count, audioEffect);
}

// The slot's view may be null if none is registered or it has been destroyed; it is passed on as
// it is.
engine::Routine BattleScreenPresentation::RuneReplaceSelect(const BaseRune& rune, int selectIndex, float time) {
    return RuneAnimUtils::ReplaceSelect(Live(rune), SelectedRuneMono(selectIndex), time);
}

engine::Routine BattleScreenPresentation::RuneMoveAway(const BaseRune& rune, const BaseRune& target, float time) {
    // Recorded before the move is created, under the rune's cell at this moment. The rune must
    // keep its Pos() until RuneMoveHome, and a second move away before that would overwrite the
    // home position.
    _movedAwayFrom[CellNumber(rune.Pos())] = RuneAnimUtils::CurrentPos(&rune);
    return RuneAnimUtils::Move(Live(rune), Live(target), time);
}

engine::Routine BattleScreenPresentation::RuneMoveHome(const BaseRune& rune, float time) {
    const auto it = _movedAwayFrom.find(CellNumber(rune.Pos()));
    // Nothing recorded means the rune was not moved away or is already home; the routine still
    // takes its time.
    if (it == _movedAwayFrom.end()) return WaitOnly(time);
    // Copied before the erase, which invalidates `it`.
    const engine::Vector3 home = it->second;
    _movedAwayFrom.erase(it);
    return RuneAnimUtils::Move(Live(rune), home, time);
}

void BattleScreenPresentation::RuneClearSelectLight(RuneCell cell) {
    if (RuneMonoPlatform* views = RuneMonoPlatform::Current()) {
        if (RuneMono* view = views->Item(cell)) view->ClearJumpSelectState();
    }
}

engine::Routine BattleScreenPresentation::GunShot(const BaseRune& rune, const GunShotLook& look) {
    // The pools must exist before the call below, because the routine receives them only as a weak
    // reference.
    if (!_fxPools) _fxPools = std::make_shared<FxPools>();
    return FlyThenBurst(_fxPools, rune.Pos(), {look.bulletFx, look.bulletMoveTime, look.soundId, look.bombFx, look.bombFxLength, 0, false});
}

engine::Routine BattleScreenPresentation::WaterGunShot(const BaseRune& rune) {
    if (!_fxPools) _fxPools = std::make_shared<FxPools>();
    // The sound plays at launch and the arrival is silent; the burst hangs under the gun's cell.
    return FlyThenBurst(_fxPools, rune.Pos(),
                        {"UI_Water", kWaterGunFlyTime, static_cast<int>(ConfigData::Conf_MusicDetail_Enum::WaterGun), "UI_Water_Hit",
                         kBurstLifeTime, 0, false});
}

engine::Routine BattleScreenPresentation::MissileShot(const BaseRune& rune) {
    if (!_fxPools) _fxPools = std::make_shared<FxPools>();
    // The reverse of the water gun: a silent launch, then the bomb sound on arrival, with the
    // burst parented to the monster.
    return FlyThenBurst(_fxPools, rune.Pos(),
                        {"UI_Missile", kMissileFlyTime, 0, "UI_Missile_Hit", kBurstLifeTime,
                         static_cast<int>(ConfigData::Conf_MusicDetail_Enum::Bomb), true});
}

void BattleScreenPresentation::AtomicBombBurst(const BaseRune& rune) {
    engine::Node* cell = CellNode(rune.Pos());
    if (cell == nullptr || cell->Parent() == nullptr) return;
    if (!_fxPools) _fxPools = std::make_shared<FxPools>();
    // Over the whole machine: under the cells' parent.
    ShowFor(_fxPools, "UI_Atomic bomb", *cell->Parent(), kBigBurstLifeTime, nullptr, {0.8f, 1.0f});
    PlaySound(static_cast<int>(ConfigData::Conf_MusicDetail_Enum::Bomb));
}

void BattleScreenPresentation::GasTankBurst(const BaseRune& rune) {
    engine::Node* cell = CellNode(rune.Pos());
    if (cell == nullptr) return;
    if (!_fxPools) _fxPools = std::make_shared<FxPools>();
    // Fully faded after 0.25 + 0.6 + 0.8 = 1.65 seconds.
    ShowFor(_fxPools, "UI_Gastank", *cell, kBigBurstLifeTime, nullptr, {0.6f, 0.8f});
    PlaySound(static_cast<int>(ConfigData::Conf_MusicDetail_Enum::Bomb));
}

engine::Routine BattleScreenPresentation::HenEggBurst(const BaseRune& rune) {
    if (engine::Node* cell = CellNode(rune.Pos())) {
        if (!_fxPools) _fxPools = std::make_shared<FxPools>();
        ShowFor(_fxPools, "UI_Hen", *cell, kBurstLifeTime, nullptr, {0.4f, 0.4f});
    }
    // The burst has already started when the method is called; the routine holds only the wait,
    // which is the same with or without a view.
    return WaitOnly(kHenEggTime);
}

// The glasses' particles: the burst grows and fades on the cell.
void BattleScreenPresentation::VRGlassesBurst(RuneCell cell) {
    engine::Node* view = CellNode(cell);
    if (view == nullptr) return;
    if (!_fxPools) _fxPools = std::make_shared<FxPools>();
    engine::Weak<engine::Node> node = _fxPools->Get("UI_VR", *view);
    if (engine::Node* visual = node.Get()) {
        // Does not use ShowFor, because growth and fade run together here: it grows from 0.3 to
        // 1.4 in 0.6 seconds while the fade takes 1.2, so the second half fades at full size.
        visual->Rect().SetLocalScale({0.3f, 0.3f, 1});
        engine::DOScale(*visual, 1.4f, 0.6f).SetEase(engine::Ease::OutQuad);
        if (auto* image = visual->GetComponent<engine::Image>()) {
            image->SetAlpha(0.8f);
            engine::DOFade(*image, 0.0f, 1.2f);
        }
    }
    ReleaseLater(_fxPools, "UI_VR", node, kBigBurstLifeTime);
}
