#pragma once
// BaseEffect: one effect of a rune or an item, built from a Conf_Effect row by EffectFactory. Its
// owner (BaseRune or BaseProps) holds it through std::shared_ptr and offers it to the
// EffectExecutor at every battle moment; the executor's queued entries share that ownership, so
// an effect whose owner went away meanwhile still runs safely. The executor calls one hook per
// trigger moment:
//
//     APPEAR → OnAddToPlatform      DISAPPEAR → OnRemoveFromPlatform   ROUND_BEGIN → OnBeginRoleRound
//     FINISH_SELECT → OnLottoRuneFinish   USE → OnUsed   AFTER_ROLE_ATTACK → OnAfterRoleAttack
//     ROLE_DIE → OnRoleDie
//
// Every hook must end the effect's turn with ExecuteFinish(), at once (the defaults do only that)
// or later from a step sequence. Step sequences run on the executor object
// (StartEffectRoutine); they take a shared_ptr of the effect by value so the effect outlives them.
//
// The shared target filters (IDConditionIsSuccess, TargetGroupTypeConditionIsSuccess), the
// extra-damage projectile (BasicEffectAnim) and the archive hooks live here too. An effect keeps
// itself subscribed to its rune's buff-change notice while it is on the machine, so that an
// invalidation of its id (InvalidateTheEffectIdBuff) undoes an appear-time effect at once.
// Game thread only.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>

#include "config/ConfigData/Conf_Effect.h"
#include "core/archive/EffectArchive.h"
#include "core/battle/IBattlePresentation.h"
#include "engine/core/Routine.h"
#include "engine/core/Weak.h"

namespace engine {
class Node;
}
class BaseRune;
class BaseProps;

class BaseEffect : public std::enable_shared_from_this<BaseEffect> {
public:
    explicit BaseEffect(ConfigData::Conf_Effect_Struct effectStruct);
    virtual ~BaseEffect();
    BaseEffect(const BaseEffect&) = delete;
    BaseEffect& operator=(const BaseEffect&) = delete;

    // ---- Identity and owner -------------------------------------------------------------------
    // The configuration row (a copy; read-only).
    const ConfigData::Conf_Effect_Struct& EffectStruct() const { return _effectStruct; }
    // Shorthand for EffectStruct().id().
    int Id() const { return _effectStruct.id(); }
    ConfigData::Conf_TriggerType_Enum TriggerType() const { return _effectStruct.triggerType(); }

    // The owning rune; null for an item's effect (and for presentation effects).
    virtual BaseRune* Rune() const { return _rune; }
    virtual void SetRune(BaseRune* rune) { _rune = rune; }
    // The owning item; null for a rune's effect.
    BaseProps* Props() const { return _props; }
    void SetProps(BaseProps* props) { _props = props; }

    // Set once the DISAPPEAR hook has run or Dispose was called; cleared again when an
    // invalidation is lifted.
    bool IsDisposed() const { return _isDisposed; }
    void SetIsDisposed(bool disposed) { _isDisposed = disposed; }

    // Executor order within one batch: higher runs first.
    virtual int Priority() const { return 0; }

    // ---- Trigger hooks (defaults: ExecuteFinish at once) ---------------------------------------
    virtual void OnAddToPlatform();
    virtual void OnRemoveFromPlatform();
    virtual void OnBeginRoleRound();
    virtual void OnLottoRuneFinish();
    virtual void OnUsed();
    virtual void OnAfterRoleAttack();
    virtual void OnRoleDie();

    // Called when the owner is disposed: stops watching the rune and marks the effect disposed.
    // Subclasses that listen to events remove their listeners and call this one.
    virtual void Dispose();

    // ---- Target filters -------------------------------------------------------------------------
    // Whether `rune` is the kind of target that paramDataList[typeIndex] (a Conf_TargetIDType_Enum)
    // and paramDataList[idIndex] (an id of that kind; 0 = any) name. FORM_PLATFORM and unknown
    // types are logged and never match.
    virtual bool IDConditionIsSuccess(const BaseRune& rune, std::size_t typeIndex = 0, std::size_t idIndex = 1) const;
    // ALL: any rune; SELF: only the owning rune; OTHER: any but the owning rune (an item's effect
    // accepts every rune). A group outside 0–2 is a configuration fault: logged, no match.
    virtual bool TargetGroupTypeConditionIsSuccess(const BaseRune& rune) const;

    // ---- Save and load --------------------------------------------------------------------------
    // The effect's id and its state values (none here).
    Core::Archive::EffectArchive CreateArchive() const;
    // The same into `archive`, a record of an earlier save whose list keeps its capacity.
    virtual void FillArchive(Core::Archive::EffectArchive& archive) const;
    // Restores the state; the base re-subscribes to the owning rune's buff-change notice, because
    // a loaded effect does not run its APPEAR hook again.
    virtual void ApplyArchive(const Core::Archive::EffectArchive& archive);

    // ---- Called by the executor after an unforced finish ---------------------------------------
    // APPEAR finished: watch the owning rune's buff changes. DISAPPEAR finished: stop watching.
    void AddToPlatformFinish();
    void RemoveFromPlatformFinish();

    // ---- Extra-damage projectile -----------------------------------------------------------------
    // Flies from `from` (the dealing rune's cell or item) to the current monster in 0.3 s; the
    // step sequence ends 0.3 s after it started. Without a screen only the wait remains.
    engine::Routine BasicEffectAnim(PresentationSource from);
    // The same, calling `onEnd` when the projectile has arrived (started on the executor).
    void BasicEffectAnim(PresentationSource from, std::function<void()> onEnd);
    // This effect's owner as the start of an animation.
    PresentationSource Source() const { return {_rune, _props}; }

    // How long the projectile flies.
    static constexpr float kProjectileFlyTime = 0.3f;

protected:
    // Ends this effect's turn on the executor (no-op with an error log when none exists).
    void ExecuteFinish();
    // Starts a step sequence on the executor object; empty handle when there is none.
    engine::RoutineHandle StartEffectRoutine(engine::Routine routine);

    // The constructor checks of a concrete class: parameter count and accepted trigger types.
    // Mismatches are logged and construction goes on.
    void CheckConfig(std::size_t paramCount, std::initializer_list<ConfigData::Conf_TriggerType_Enum> accepted) const;
    // paramDataList[index], or 0 when the row holds fewer parameters (reported by CheckConfig).
    int Param(std::size_t index) const;

    // Handles the owning rune's buff change: an APPEAR effect whose id was just invalidated is
    // handed to the executor for DISAPPEAR.
    void RuneOnOnBuffChanged();

private:
    void WatchRuneBuffs(bool watch);
    engine::Routine BasicEffectAnimThen(std::shared_ptr<BaseEffect> keepAlive, PresentationSource from, std::function<void()> onEnd);

    ConfigData::Conf_Effect_Struct _effectStruct;
    BaseRune* _rune = nullptr;
    BaseProps* _props = nullptr;
    bool _isDisposed = false;
    bool _watchingRune = false;
};
