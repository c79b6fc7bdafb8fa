#pragma once
// The running battle. One BattleManager component lives on the battle scene's manager object
// (MonoSingleton: BattleManager::Ins() while it exists). It owns the role, the current monster,
// the held props and the last spin result, keeps the round and kill counters, and drives the
// fight as a state machine over BattleStateEnum: every state is a routine on this component that
// broadcasts trigger moments to props and runes (their effects run in the EffectExecutor), waits
// until the effect queue has run empty, opens dialogs and waits for their answers, then starts the
// next state. Every change of state is announced as BattleStateChangedEve; role, monster, monster
// input, the battle screen and the guide react to it.
//
// Start: the battle scene sets InitData() (new battle or a save to resume), the battle screen's
// battle layer registers the role and monster parents, which runs Init(). The battle is saved at
// the start of every role round (BattleArchiveManager) and the save is deleted at BattleOver.
//
// Player entry points (all on the game thread): StartLotto (the spin button, in RoleRound),
// LottoFinish (after the spin presentation), UsingProps (an item tapped in RoleRound), and the
// completions of the dialogs the battle opens through IBattleDialogs.
//
// What the player sees is reached only through two interfaces the battle scene hands over
// (SetPresentation, SetDialogs): the cell and item animations (IBattlePresentation) and the
// dialogs (IBattleDialogs). Without a presentation the battle keeps every wait and shows nothing;
// without dialogs every offer counts as closed without a choice, so a battle always goes on.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "config/ConfigData/Conf_Monster.h"
#include "config/ConfigData/Conf_ScreenShock.h"
#include "core/archive/Archive.h"
#include "core/archive/BattleArchive.h"
#include "core/battle/BattleInitData.h"
#include "core/battle/BattleStateEnum.h"
#include "core/common/OffsetInt.h"
#include "engine/core/Routine.h"
#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "framework/common/MonoSingleton.h"
#include "framework/common/MulticastDelegate.h"

class BaseProps;
class IBattleDialogs;
class IBattlePresentation;
class LottoResult;
class Monster;
class Role;
class ObtainPropsEve;
class UsedPropEve;
class InsertedRuneToPlatformEve;

class BattleManager final : public MonoSingleton<BattleManager> {
public:
    BattleManager();
    ~BattleManager() override;

    // ---- Start ---------------------------------------------------------------------------------
    // The parents under which the role's and the monster's objects are created; the battle starts
    // (Init) once both are set. Registered by the battle layer, role first.
    void RegisterRoleParent(engine::Node& roleGenPos);
    void RegisterMonsterParent(engine::Node& monsterGenPos);
    // Init() when both parents are set.
    void TryInit();
    // Builds the battle: randomizer reset, role, first monster, machine, listeners, then the
    // first BeforeRoleRound. A role or monster that cannot be created is logged and the battle
    // does not start.
    void Init();

    // The role from the template Prefabs/Role/<m_prefabName> under the role parent, with fresh
    // RoleData(roleId). Null (error logged) when the record or the template is missing.
    ::Role* CreateRole(int roleId);
    // The same for a monster from Prefabs/Monster/<m_prefabName> with MonsterData(conf).
    ::Monster* CreateMonster(const ConfigData::Conf_Monster_Struct& monsterConf);

    // ---- Player and presentation entry points ---------------------------------------------------
    // The spin button: LastLottoResult = RunePlatform::Current()->Lotto(3), then State_Lotto.
    // The result is computed in any state; the state only advances from RoleRound.
    void StartLotto();
    // The battle screen's spin presentation has ended: State_AfterLotto.
    void LottoFinish();
    // Starts State_MonsterAttack (the monster input does this on MonsterRound).
    void MonsterAttack();
    // End of the role's or the monster's attack animation (BaseActor::OnAttackAnimEnd).
    void OnAttackEnd();

    // Damage to the current monster: from the role's hit (role set) or from effects (role null;
    // ignored once the monster is dead). A kill of a boss plays the slow motion; a kill in
    // RoleRound (an item used between spins) goes to KilledMonster.
    void MonsterGetDamage(long long damage, ::Role* role = nullptr);

    // Places `count` new random runes (the starting three) on random empty cells.
    void AddRandomRune(int count);

    // ---- What the player sees -------------------------------------------------------------------
    // The screen's implementations, owned by the battle scene and kept until it ends (null: none).
    void SetPresentation(IBattlePresentation* presentation) { _presentation = presentation; }
    void SetDialogs(IBattleDialogs* dialogs) { _dialogs = dialogs; }
    // The battle's dialogs (effects open their own rune offers through them), or null.
    IBattleDialogs* Dialogs() const { return _dialogs; }
    // The running battle's presentation, or the headless one when there is none (no battle, or
    // no screen handed over). Effects reach the cell and item views only through this.
    static IBattlePresentation& Presentation();

    // ---- Props --------------------------------------------------------------------------------
    // An item tapped between spins: queues its USE effects and, once they ran, spends it.
    // False when the item has no USE effect.
    bool UsingProps(BaseProps& props);
    // Spends a held prop: dispatches UsedPropEve (the prop's DISAPPEAR effects run and it leaves
    // PropsList). Used by UsingProps, effects and the role's protective buff.
    void UsedProps(BaseProps& props);
    // Makes `props` held: dispatches ObtainPropsEve, which appends it to PropsList (no APPEAR
    // effects are queued here). Used when the player takes an offered prop, when resuming and by
    // the debug command.
    void ObtainProps(std::shared_ptr<BaseProps> props);

    // ---- Role ---------------------------------------------------------------------------------
    // Level-up after a kill (HP refilled), then RoleUpgradeEve.
    void RoleUpgrade();

    // ---- Save ---------------------------------------------------------------------------------
    // The counters for the save.
    Core::Archive::BattleArchive CreateArchive();
    // The whole save of the battle as it stands (counters, role, monster, props, machine,
    // randomizer), the record State_RoleRound stores.
    Core::Archive::Archive CreateFullArchive();
    // The same into `archive`, the record of an earlier save whose lists keep their capacity.
    void FillFullArchive(Core::Archive::Archive& archive);
    // Restores the counters (Level = saved monster index + 1).
    void ApplyArchive(const Core::Archive::Archive& archive);

    // Releases the battle at its end: role buffs, props, machine, executor state, listeners.
    // The engine time scale returns to 1; TimeScale() keeps the player's choice.
    void Dispose();

    // ---- State routines ------------------------------------------------------------------------
    // Each checks its required predecessor state and ends without effect otherwise
    // (State_KilledMonster runs from any state). Public so the monster input and tests can start
    // them; the battle starts them itself in normal play.
    engine::Routine State_BeforeRoleRound(bool formInit);
    engine::Routine State_RoleRound();
    engine::Routine State_Lotto();
    engine::Routine State_AfterLotto();
    engine::Routine State_RoleAttack();
    engine::Routine State_RoleRoundEnd();
    engine::Routine State_BeforeMonsterRound();
    engine::Routine State_MonsterRound();
    engine::Routine State_MonsterAttack();
    engine::Routine State_MonsterRoundEnd();
    engine::Routine State_KilledMonster();
    engine::Routine State_BattleOver();

    // ---- Properties -----------------------------------------------------------------------------
    ::BattleInitData& InitData() { return _battleInitData; }
    BattleStateEnum BattleState() const { return _battleState; }
    // Stage number shown to the player: 1 for the first monster.
    int Level() const { return _level; }
    // Spins made in this battle.
    int RoundNumber() const { return _roundNumber; }
    // Monsters killed in this battle (the score).
    int KillMonsterCount() const { return _killMonsterCount; }
    bool IsLastHit() const { return _isLastHit; }
    void SetIsLastHit(bool value) { _isLastHit = value; }
    // While true every state transition waits (the tutorial guide holds the battle with it).
    bool StatePause() const { return _statePause; }
    void SetStatePause(bool value) { _statePause = value; }
    // The player's speed choice (1 or 2); setting it applies it to the engine time scale at once.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float value);

    // The role and the current monster; null before Init (or after their objects died).
    ::Role* Role() const;
    ::Monster* Monster() const;

    // Held props in order of obtaining.
    const std::vector<std::shared_ptr<BaseProps>>& PropsList() const { return _propsList; }
    // The held prop with that uid, or null.
    BaseProps* FindProps(int uid) const;

    // The latest spin result; null before the first spin.
    LottoResult* LastLottoResult() const { return _lastLottoResult.get(); }

    // A monster's entrance asks the battle camera for one shake with this row's magnitude,
    // roughness and fade times; the battle screen attaches its camera shake here.
    MulticastDelegate<void(const ConfigData::Conf_ScreenShock_Struct&)> OnShakeOnce;

protected:
    // Registers the instance and sets the engine time scale to 1.
    void Awake() override;
    void OnDestroy() override;

private:
    // Transition: waits while StatePause, sets the state, prints it on channel "Battle" and
    // dispatches BattleStateChangedEve.
    engine::Routine MoveToCurrentState(BattleStateEnum next);
    // Waits one frame at a time until _StateStageDone.
    engine::Routine WaitStageDone();
    // Stage wait for the effect queue: subscribes the completion handler, clears the flag, waits.
    engine::Routine WaitEffectQueue();
    // Props hook, SortAndExecute, rune hook, SortAndExecute, then the stage wait.
    enum class Trigger { BeginRoleRound, LottoRuneFinish, AfterRoleAttack, RoleDie };
    void BroadcastTrigger(Trigger trigger);
    engine::Routine BroadcastTriggerAndWait(Trigger trigger);

    bool CheckAwardRune();
    void OnSelectRuneClose();
    void OnInsertedRuneToPlatformEve(const InsertedRuneToPlatformEve* e);
    void OnObtainPropsClose(BaseProps* obtainProps);
    void OnObtainPropsEve(const ObtainPropsEve* e);
    void OnUsedPropEve(const UsedPropEve* e);
    void OnLastHitAnswer(bool yes);
    void OnLastHitVideoComplete(bool watched);
    void SetStageDone();

    void SaveBattle();
    void ResumeBattle(const Core::Archive::Archive& archive);
    void PlayBossSlowMotion();
    bool MonsterAlive() const;
    bool RoleAlive() const;

    // Starts a state routine on this component.
    void Launch(engine::Routine routine);

    bool _StateStageDone = false;
    engine::Weak<engine::Node> _roleGenPos;
    engine::Weak<engine::Node> _monsterGenPos;
    int _roundNumber = 0;
    int _killMonsterUsedRoundNumber = 0;
    OffsetInt _killMonsterCount{0};
    int _lastObtainRuneRound = 0;
    int _lastObtainPropsRound = 0;
    float _timeScale = 1;
    ::BattleInitData _battleInitData;
    BattleStateEnum _battleState = BattleStateEnum::BattleInit;
    int _level = 0;
    bool _isLastHit = false;
    bool _statePause = false;
    engine::Weak<::Role> _role;
    engine::Weak<::Monster> _monster;
    std::vector<std::shared_ptr<BaseProps>> _propsList;
    // Every save of the battle is built into this record.
    Core::Archive::Archive _save;
    std::unique_ptr<LottoResult> _lastLottoResult;
    IBattlePresentation* _presentation = nullptr;
    IBattleDialogs* _dialogs = nullptr;

    // The prop being announced by ObtainProps (ObtainPropsEve carries a plain pointer).
    std::shared_ptr<BaseProps> _obtainingProps;
    // The prop offered after a kill while its dialog is open.
    std::shared_ptr<BaseProps> _offeredProps;
    // Spent props stay alive until Dispose: their DISAPPEAR effects, queued when they leave
    // PropsList, still refer to them.
    std::vector<std::shared_ptr<BaseProps>> _spentProps;
    // Last-hit offer: whether the video was watched to the end.
    bool _lastHitWatched = false;
    bool _listening = false;
    bool _waitingInsertedRune = false;
    engine::TweenHandle _slowMotion;
    // The slow-motion factor applied on top of TimeScale while the boss-kill sequence plays.
    float _slowMotionFactor = 1;
};
