#pragma once
// BattleScreenPresentation: the battle's presentation on the battle screen — the cell views of the
// machine (RuneMonoPlatform, filled by the screen), the item views of the item bar and the three
// selected-rune slots, and the animations the battle core asks for through IBattlePresentation
// (RuneAnimUtils and PropsAnimUtils on those views, the effect projectile "UI_Causeharm" — its
// template read once when the battle starts, its instances pooled and returned two seconds after
// each launch). Every routine keeps the waits the interface documents also when a view is missing.
//
// The battle scene owns one for the length of a battle and hands it to
// BattleManager::SetPresentation; while it lives it is RuneMonoPlatform::Current()'s owner.
// Views are held weakly. Game thread only.

#include <memory>
#include <unordered_map>

#include "core/battle/IBattlePresentation.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Weak.h"

namespace engine {
class Node;
}

class PropsMono;
class RuneMono;

class BattleScreenPresentation final : public IBattlePresentation {
public:
    BattleScreenPresentation();
    ~BattleScreenPresentation() override;
    BattleScreenPresentation(const BattleScreenPresentation&) = delete;
    BattleScreenPresentation& operator=(const BattleScreenPresentation&) = delete;

    // ---- Views the battle screen registers ----------------------------------------------------
    // The view of a held item (a second registration logs an error and replaces the view).
    void RegisterPropsMono(const BaseProps& props, PropsMono& mono);
    void UnregisterPropsMono(const BaseProps& props) { _propsMonoDic.erase(&props); }
    // The live view of an item, or null.
    PropsMono* FindPropsMono(const BaseProps& props) const;
    // The selected-rune slots (index 0..2) the picks of a spin fly to.
    void RegisterSelectedRuneMono(int index, RuneMono& mono);
    RuneMono* SelectedRuneMono(int index) const;

    // ---- IBattlePresentation ------------------------------------------------------------------
    engine::Routine RuneTrigger(const BaseRune& rune, float time) override;
    engine::Routine RuneDrop(const BaseRune& rune, float time) override;
    engine::Routine RuneReplace(const BaseRune& rune, const BaseRune* oldRune, float time) override;
    engine::Routine RuneDisappear(const BaseRune& rune, float time) override;
    void RuneRemoved(RuneCell cell) override;
    engine::Routine RuneMove(const BaseRune& rune, const BaseRune& target, float time) override;
    engine::Routine PropsTrigger(const BaseProps& props, float time) override;
    void LaunchProjectile(PresentationSource from) override;

    // How long a projectile lives after it was launched.
    static constexpr float kProjectileLifeTime = 2.0f;
    static constexpr const char* kProjectileTemplate = "Prefabs/Effect/UI_Causeharm";
    // The special effects' visuals are the sprites of this atlas, named as the effects name them.
    static constexpr const char* kEffectsAtlas = "Sprites/EffectAltas";

    // Projectiles made so far and those waiting in the pool for reuse.
    int ProjectilesMade() const { return _projectiles->CountAll(); }
    int ProjectilesIdle() const { return _projectiles->CountInactive(); }

private:
    using ProjectilePool = engine::ObjectPool<engine::Weak<engine::Node>>;

    // The projectiles of the battle: shared with the timers that return them, which may outlive
    // the presentation.
    std::shared_ptr<ProjectilePool> _projectiles;
    std::unordered_map<const BaseProps*, engine::Weak<PropsMono>> _propsMonoDic;
    std::unordered_map<int, engine::Weak<RuneMono>> _selectedRuneMonoDic;

    // ---- Spin-result moves and special effects --------------------------------------------------
    // The visuals of the special effects are pooled per asset name ("UI_Water", "UI_Pistol_Hit",
    // …), made under the view they start from and released back after their lifetime.
public:
    engine::Routine RuneSelected(const BaseRune& rune, int count, bool audioEffect) override;
    engine::Routine RuneReplaceSelect(const BaseRune& rune, int selectIndex, float time) override;
    engine::Routine RuneMoveAway(const BaseRune& rune, const BaseRune& target, float time) override;
    engine::Routine RuneMoveHome(const BaseRune& rune, float time) override;
    void RuneClearSelectLight(RuneCell cell) override;
    engine::Routine GunShot(const BaseRune& rune, const GunShotLook& look) override;
    engine::Routine WaterGunShot(const BaseRune& rune) override;
    engine::Routine MissileShot(const BaseRune& rune) override;
    void AtomicBombBurst(const BaseRune& rune) override;
    void GasTankBurst(const BaseRune& rune) override;
    engine::Routine HenEggBurst(const BaseRune& rune) override;
    void VRGlassesBurst(RuneCell cell) override;

    // How long the bursts stay.
    static constexpr float kBurstLifeTime = 2.0f;
    static constexpr float kBigBurstLifeTime = 5.0f;

    // The pooled visuals (defined with the methods above).
    class FxPools;

private:
    // Shared with the release timers, which may outlive the presentation.
    std::shared_ptr<FxPools> _fxPools;
    // Where the views moved by RuneMoveAway stood, by cell number.
    std::unordered_map<int, engine::Vector3> _movedAwayFrom;
};
