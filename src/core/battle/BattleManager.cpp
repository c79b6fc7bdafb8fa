/*
 * Runs a battle as a chain of coroutine states, started by Init() once both anchors are
 * registered. Each State_ routine except State_KilledMonster() first checks which state it
 * follows, then changes state through MoveToCurrentState() and launches its successor. In
 * RoleRound, Lotto, RoleAttack, MonsterRound and MonsterAttack the chain rests until a call such
 * as StartLotto(), LottoFinish(), OnAttackEnd() or MonsterAttack() moves it on. Dialogs and the
 * effect queue release a waiting routine through one shared flag, _StateStageDone. Held props are
 * owned by _propsList, which changes through the obtain and use events.
 */
#include "core/battle/BattleManager.h"

#include <algorithm>
#include <string>

#include "config/ConfGameConstDataCache.h"
#include "config/ConfMonsterDataCache.h"
#include "config/ConfigData/Conf_EventType.h"
#include "config/ConfigData/Conf_MusicDetail.h"
#include "config/ConfigData/Conf_Role.h"
#include "config/LanguageMagr.h"
#include "config/ResourcesPath.h"
#include "config/TablestoreSingle.h"
#include "core/battle/BattleArchiveManager.h"
#include "core/archive/PlayerData.h"
#include "core/archive/RecordFill.h"
#include "core/battle/BattleDebugCommands.h"
#include "core/battle/LottoResult.h"
#include "core/battle/Monster.h"
#include "core/battle/Role.h"
#include "core/battle/HeadlessBattlePresentation.h"
#include "core/battle/IBattleDialogs.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/EffectExecutor.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizer.h"
#include "core/rune/GameRandomizerData.h"
#include "core/rune/RunePlatform.h"
#include "debug/DebugConsole.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Sequence.h"
#include "framework/common/Logger.h"
#include "framework/common/TextFormat.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/sound/SoundMagr.h"
#include "services/analytics/AppEventsAnalytics.h"

using ConfigData::Conf_EventType_Enum;
using ConfigData::Conf_GameConst_Enum;
using ConfigData::Conf_MusicDetail_Enum;
using Orvel::Event::EventManager;

namespace {

// Text id of the rune offer's title.
constexpr int kSelectRuneTitleText = 2000000;

// Shared pause before the monster's round, after the monster's attack and after a boss kill.
const engine::Wait::Seconds kOneSecond{1.0f};

// A dialog that cannot be shown never answers, so its wait is released at once as if the player
// had closed it without choosing.
bool Shown(bool shown) {
    if (!shown) Logger::Warning("对话框无法显示,按关闭处理");
    return shown;
}

}  // namespace

BattleManager::BattleManager() = default;
BattleManager::~BattleManager() = default;

// ---- Start ----------------------------------------------------------------------------------------

void BattleManager::RegisterRoleParent(engine::Node& roleGenPos) {
    _roleGenPos = &roleGenPos;
    TryInit();
}

void BattleManager::RegisterMonsterParent(engine::Node& monsterGenPos) {
    _monsterGenPos = &monsterGenPos;
    TryInit();
}

void BattleManager::TryInit() {
    // The anchors may register in either order; whichever comes second starts the battle.
    // Registering an anchor again later would run Init() again.
    if (_roleGenPos && _monsterGenPos) Init();
}

void BattleManager::Init() {
    BattleDebugCommands::Register(*this);
    engine::Time::SetTimeScale(1);
    // Has to precede the state chain: AddRandomRune() draws from the randomizer in a new battle,
    // and ResumeBattle() later writes the saved randomizer data over these start values.
    GameRandomizerData::InitData();
    _role = CreateRole(_battleInitData.RoleId);
    if (!_role) {
        Logger::Error("战斗初始化失败: 无法创建角色");
        return;
    }
    // Goes out before the monster and the rune platform of this battle are created, so a listener
    // can rely on Role() but not on those two.
    EventManager::Dispatch<CreateRoleEve>();
    // MonsterConf() also stores the source row id in _battleInitData, which CreateArchive() later
    // saves.
    const ConfigData::Conf_Monster_Struct* monsterConf = _battleInitData.MonsterConf();
    _monster = monsterConf ? CreateMonster(*monsterConf) : nullptr;
    if (!_monster) {
        Logger::Error("战斗初始化失败: 无法创建怪物");
        return;
    }
    EventManager::Dispatch<CreateMonsterEve>();
    RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
    // The flag keeps a repeated Init() from adding the listeners twice; Dispose() and OnDestroy()
    // clear it when they remove them.
    if (!_listening) {
        EventManager::AddListener<ObtainPropsEve>(this, &BattleManager::OnObtainPropsEve);
        EventManager::AddListener<UsedPropEve>(this, &BattleManager::OnUsedPropEve);
        _listening = true;
    }
    // The listeners and the platform must be in place by now, because the first round may add
    // runes or, on a resume, obtain props through events.
    Launch(State_BeforeRoleRound(true));
}

::Role* BattleManager::CreateRole(int roleId) {
    const auto* table = ConfigData::TablestoreSingle<ConfigData::Conf_Role>::ins();
    const ConfigData::Conf_Role_Struct* row = table ? table->Item(roleId) : nullptr;
    if (!row) {
        Logger::ErrorFormat("角色配置不存在: {0}", roleId);
        return nullptr;
    }
    const std::string path = std::string(ResourcesPath::RolePrefab) + "/" + row->prefabName();
    std::string error;
    engine::Node* node = engine::Templates::Instantiate(path, _roleGenPos.Get(), &error);
    ::Role* role = node ? node->GetComponent<::Role>() : nullptr;
    if (!role) {
        Logger::Error(node ? "角色模板没有Role组件: " + path : error);
        // A null node means that the template could not be instantiated, and error holds the
        // reason. A node without the component is destroyed again, so a failed creation leaves
        // nothing under the anchor.
        if (node) engine::Node::Destroy(*node);
        return nullptr;
    }
    node->Rect().SetAnchoredPosition(engine::Vector2(0, 0));
    role->SetData(std::make_unique<RoleData>(roleId));
    return role;
}

::Monster* BattleManager::CreateMonster(const ConfigData::Conf_Monster_Struct& monsterConf) {
    const std::string path = std::string(ResourcesPath::MonsterPrefab) + "/" + monsterConf.prefabName();
    std::string error;
    engine::Node* node = engine::Templates::Instantiate(path, _monsterGenPos.Get(), &error);
    ::Monster* monster = node ? node->GetComponent<::Monster>() : nullptr;
    if (!monster) {
        Logger::Error(node ? "怪物模板没有Monster组件: " + path : error);
        if (node) engine::Node::Destroy(*node);
        return nullptr;
    }
    node->Rect().SetAnchoredPosition(engine::Vector2(0, 0));
    monster->SetData(std::make_unique<MonsterData>(monsterConf));
    return monster;
}

// ---- Entry points -------------------------------------------------------------------------------

void BattleManager::StartLotto() {
    RunePlatform* platform = RunePlatform::Current();
    if (!platform) return;
    // The draw is made before the state changes, so _lastLottoResult is ready when listeners hear
    // of the Lotto state.
    _lastLottoResult = platform->Lotto(3);
    Launch(State_Lotto());
}

void BattleManager::LottoFinish() { Launch(State_AfterLotto()); }

void BattleManager::MonsterAttack() { Launch(State_MonsterAttack()); }

void BattleManager::OnAttackEnd() {
    if (_battleState == BattleStateEnum::RoleAttack) {
        // The queue's end starts the next state itself instead of releasing a wait.
        BroadcastTrigger(Trigger::AfterRoleAttack);
        engine::Weak<BattleManager> self(this);
        if (EffectExecutor* executor = EffectExecutor::Ins()) {
            executor->OnEffectQueueExecuteFinish.Attach(this, [self] {
                if (BattleManager* battle = self.Get()) battle->Launch(battle->State_RoleRoundEnd());
            });
        }
    } else if (_battleState == BattleStateEnum::MonsterAttack) {
        // The monster's attack needs no effect queue, so its round end starts directly. In any
        // other state the call does nothing.
        Launch(State_MonsterRoundEnd());
    }
}

void BattleManager::MonsterGetDamage(long long damage, ::Role* role) {
    ::Monster* monster = Monster();
    MonsterData* data = monster ? monster->Data() : nullptr;
    // A missing monster or one without data absorbs the damage without an event.
    if (!data) return;
    // Effect damage to a dead monster is ignored; the role's own hit always lands.
    if (role == nullptr && data->Hp() <= 0) return;
    // Dispatched before the damage is applied, so listeners still see the HP from before the hit.
    // A damage of zero or less raises no event but still reaches GetDamage().
    if (damage > 0) EventManager::Dispatch(MonsterGetDamageEve(damage, role));
    monster->GetDamage(damage);
    if (data->Hp() > 0) return;
    if (data->IsBoss()) {
        SoundMagr::CrossPlayBGM("", 0.35f);
        PlayBossSlowMotion();
    }
    // A kill between spins (an item) has no state routine waiting to notice it.
    if (_battleState == BattleStateEnum::RoleRound) Launch(State_KilledMonster());
}

void BattleManager::PlayBossSlowMotion() {
    // Stops a slow motion that is still running, so that two sequences never write the time scale
    // in turn.
    _slowMotion.Kill();
    _slowMotionFactor = engine::Time::TimeScale();
    engine::Weak<BattleManager> self(this);
    auto get = [self] {
        BattleManager* battle = self.Get();
        return battle ? battle->_slowMotionFactor : 1.0f;
    };
    auto set = [self](float factor) {
        if (BattleManager* battle = self.Get()) {
            battle->_slowMotionFactor = factor;
            // The factor is multiplied with the chosen speed instead of replacing it. With
            // _timeScale 2 the low point is 2 * 0.1 = 0.2, and the end is 2 * 1.0 = 2, the
            // player's speed again.
            engine::Time::SetTimeScale(battle->_timeScale * factor);
        }
    };
    // Real time: the slow motion must not slow itself down.
    _slowMotion = engine::Sequence::Create()
                      .Append(engine::Tween::To(get, set, 0.1f, 0.2f))
                      .AppendInterval(0.075f)
                      .Append(engine::Tween::To(get, set, 1.0f, 0.3f))
                      .SetUpdate(true);
}

void BattleManager::AddRandomRune(int count) {
    RunePlatform* platform = RunePlatform::Current();
    if (!platform) return;
    GameRandomizer::RuneList runes = GameRandomizer::GenerateRunes(
        count, std::nullopt, std::nullopt, std::nullopt, false, ConfigData::Conf_RuneLottoType_Enum::INITIAL);
    for (const std::shared_ptr<BaseRune>& rune : runes) {
        // Checked before each rune, because every placement uses a cell. With two empty cells and
        // a count of 3, two runes are placed and the third is dropped.
        if (platform->IsFull()) break;
        rune->SetPos(platform->GetRandomEmptyPos());
        platform->AddOrReplaceRune(rune, {}, false);
    }
}

// ---- Props -----------------------------------------------------------------------------------

IBattlePresentation& BattleManager::Presentation() {
    // The fallback lets callers use the reference without a null check, both when no battle exists
    // and when the battle has no presentation set. It is one static object shared by all such
    // calls.
    static HeadlessBattlePresentation headless;
    BattleManager* battle = HasIns() ? Ins() : nullptr;
    return battle != nullptr && battle->_presentation != nullptr ? *battle->_presentation : headless;
}

bool BattleManager::UsingProps(BaseProps& props) {
    // A prop that refuses its use returns false here, before anything is executed, and stays held.
    if (!props.OnUsed()) return false;
    EffectExecutor* executor = EffectExecutor::Ins();
    if (!executor) return false;
    executor->SortAndExecute();
    engine::Weak<BattleManager> self(this);
    BaseProps* used = &props;
    // The prop is spent only when its queue has finished, so true means that the use has started,
    // not that the prop has left _propsList.
    executor->OnEffectQueueExecuteFinish.Attach(this, [self, used] {
        if (BattleManager* battle = self.Get()) battle->UsedProps(*used);
    });
    return true;
}

void BattleManager::UsedProps(BaseProps& props) { EventManager::Dispatch(UsedPropEve(&props)); }

void BattleManager::ObtainProps(std::shared_ptr<BaseProps> props) {
    if (!props) return;
    // The event carries only a raw pointer, so the owning pointer is parked in _obtainingProps for
    // the length of the dispatch. OnObtainPropsEve() copies it into _propsList, and the reset
    // afterwards drops the temporary share.
    _obtainingProps = std::move(props);
    BaseProps* announced = _obtainingProps.get();
    EventManager::Dispatch(ObtainPropsEve(announced));
    _obtainingProps.reset();
}

void BattleManager::OnObtainPropsEve(const ObtainPropsEve* e) {
    if (!e || !e->Props()) return;
    // Only a prop that is being passed through ObtainProps() has an owner to share. An event
    // raised elsewhere with a bare pointer is logged and ignored, since it could not be kept
    // alive.
    if (!_obtainingProps || _obtainingProps.get() != e->Props()) {
        Logger::ErrorFormat("获取了一个不属于战斗的道具,已忽略\nUId:{0}\tconfId:{1}", e->Props()->Uid(), e->Props()->ConfId());
        return;
    }
    // The search by pointer makes a second announcement of the same object harmless; it is held
    // once.
    if (std::find(_propsList.begin(), _propsList.end(), _obtainingProps) == _propsList.end()) _propsList.push_back(_obtainingProps);
}

void BattleManager::OnUsedPropEve(const UsedPropEve* e) {
    if (!e || !e->Props()) return;
    BaseProps* props = e->Props();
    // Matches by address and not by uid, so the event must name the very object that is held.
    const auto it = std::find_if(_propsList.begin(), _propsList.end(), [props](const auto& held) { return held.get() == props; });
    if (it == _propsList.end()) {
        Logger::ErrorFormat("使用了一个未拥有的道具?\nUId:{0}\tconfId:{1}", props->Uid(), props->ConfId());
        return;
    }
    // Kept alive: the DISAPPEAR effects queued now still refer to their prop.
    std::shared_ptr<BaseProps> spent = *it;
    props->OnRemoveFromPlatform();
    if (EffectExecutor* executor = EffectExecutor::Ins()) executor->SortAndExecute();
    // Searched again instead of reusing it: the calls above may run effects, and any insertion or
    // removal in _propsList would invalidate that iterator. The prop stays findable by FindProps()
    // until its removal effects have been handed to the executor.
    _propsList.erase(std::find(_propsList.begin(), _propsList.end(), spent));
    // Spent props move to a second list and are not released here, so raw pointers held by queued
    // effects remain valid.
    _spentProps.push_back(std::move(spent));
}

BaseProps* BattleManager::FindProps(int uid) const {
    const auto it = std::find_if(_propsList.begin(), _propsList.end(), [uid](const auto& held) { return held->Uid() == uid; });
    return it == _propsList.end() ? nullptr : it->get();
}


// ---- Role -------------------------------------------------------------------------------------

void BattleManager::RoleUpgrade() {
    if (::Role* role = Role(); role && role->Data()) role->Data()->Upgrade();
    EventManager::Dispatch<RoleUpgradeEve>();
}

::Role* BattleManager::Role() const { return _role.Get(); }
::Monster* BattleManager::Monster() const { return _monster.Get(); }

void BattleManager::SetTimeScale(float value) {
    // Remembered as the base speed that PlayBossSlowMotion() scales and returns to.
    _timeScale = value;
    engine::Time::SetTimeScale(value);
}

// ---- Save -------------------------------------------------------------------------------------

Core::Archive::BattleArchive BattleManager::CreateArchive() {
    // _level is not stored, because ApplyArchive() works it out from the monster index.
    Core::Archive::BattleArchive archive;
    archive._roleId = _battleInitData.RoleId;
    archive._monsterIdIndex = _battleInitData.MonsterIdIndex;
    archive._monsterConfId = _battleInitData.MonsterConfOriginId;
    archive._roundNumber = _roundNumber;
    archive._killMonsterUsedRoundNumber = _killMonsterUsedRoundNumber;
    archive._killMonsterCount = _killMonsterCount;
    archive._lastObtainRuneRound = _lastObtainRuneRound;
    archive._lastObtainPropsRound = _lastObtainPropsRound;
    archive._isLastHit = _isLastHit;
    return archive;
}

Core::Archive::Archive BattleManager::CreateFullArchive() {
    Core::Archive::Archive archive;
    FillFullArchive(archive);
    return archive;
}

void BattleManager::FillFullArchive(Core::Archive::Archive& archive) {
    archive._battleArchive = CreateArchive();
    ::Role* role = Role();
    // The archive may be reused from an earlier save, as _save is. Writing an empty record when
    // the actor is missing keeps old values from surviving in it; the platform branch below does
    // the same.
    archive._roleArchive = role ? role->CreateArchive() : Core::Archive::ActorArchive{};
    ::Monster* monster = Monster();
    archive._monsterArchive = monster ? monster->CreateArchive() : Core::Archive::ActorArchive{};
    Core::Archive::FillEach(archive._propsArchives, _propsList,
                            [](const BaseProps& props, Core::Archive::PropsArchive& record) { props.FillArchive(record); });
    if (const RunePlatform* platform = RunePlatform::Current()) platform->FillArchive(archive._runePlatformArchive);
    else archive._runePlatformArchive = {};
    archive._randomizerDataArchive = GameRandomizerData::CreateArchive();
}

void BattleManager::ApplyArchive(const Core::Archive::Archive& archive) {
    const Core::Archive::BattleArchive& battle = archive._battleArchive;
    _roundNumber = battle._roundNumber;
    // The level is the 0-based monster index plus one: index 4 gives level 5. The saturating add
    // keeps an index at the integer maximum from overflowing.
    _level = engine::SaturatingAdd(battle._monsterIdIndex, 1);
    _isLastHit = battle._isLastHit;
    _killMonsterCount = battle._killMonsterCount;
    _killMonsterUsedRoundNumber = battle._killMonsterUsedRoundNumber;
    _lastObtainRuneRound = battle._lastObtainRuneRound;
    _lastObtainPropsRound = battle._lastObtainPropsRound;
}

void BattleManager::SaveBattle() {
    // Fills the member _save instead of a new archive, so its storage can be reused from save to
    // save.
    FillFullArchive(_save);
    BattleArchiveManager::SaveArchive(_save);
}

void BattleManager::ResumeBattle(const Core::Archive::Archive& archive) {
    // Plain counters first, then the base state of actors and runes, then props. Reordering these
    // steps can leave the later buff pass without the sources it looks up.
    ApplyArchive(archive);
    ::Role* role = Role();
    ::Monster* monster = Monster();
    if (role) role->ApplyArchive(archive._roleArchive);
    if (monster) monster->ApplyArchive(archive._monsterArchive);
    RunePlatform* platform = RunePlatform::Current();
    if (platform) platform->ApplyArchiveBase(archive._runePlatformArchive);
    GameRandomizerData::ApplyArchive(archive._randomizerDataArchive);
    for (const Core::Archive::PropsArchive& record : archive._propsArchives) {
        // Keeps the saved uid, because FindProps() below and the saved buffs refer to the prop by
        // it. OnAddToPlatform() is not called, so the effects of gaining the prop are not queued a
        // second time.
        auto props = std::make_shared<BaseProps>(record._uid, record._cid);
        props->ApplyArchive(record);
        ObtainProps(std::move(props));
    }
    // Buffs and effect state only once every rune and prop exists: a buff names its source by uid.
    if (role) role->ApplyArchiveBuff(archive._roleArchive);
    if (platform) {
        platform->ApplyArchiveBuff(archive._runePlatformArchive);
        platform->ApplyArchiveEffect(archive._runePlatformArchive);
    }
    for (const Core::Archive::PropsArchive& record : archive._propsArchives) {
        // A prop that was not taken into _propsList is skipped.
        if (BaseProps* props = FindProps(record._uid)) props->ApplyArchiveEffect(record);
    }
    if (const ConfigData::Conf_Monster_Struct* conf = _battleInitData.MonsterConf();
        conf && static_cast<int>(conf->bgm()) != 0) {
        SoundMagr::PlayByID(conf->bgm());
    }
    EventManager::Dispatch<ApplyArchiveFinishEve>();
    // Cleared last: while it is set, State_BeforeRoleRound() and State_RoleRound() take the resume
    // path. The caller holds its own shared pointer, so the archive reference stays valid here.
    _battleInitData.archive.reset();
}

// ---- Dispose ----------------------------------------------------------------------------------

void BattleManager::Dispose() {
    // Called at battle over while the node is still alive; OnDestroy() may follow later, and the
    // _listening flag keeps the listeners from being removed twice.
    if (::Role* role = Role(); role && role->Data()) role->Data()->Dispose();
    for (const auto& props : _propsList) props->Dispose();
    _slowMotion.Kill();
    // The engine's time scale is global, so a fast or slowed battle must not leave its speed to
    // whatever runs next.
    engine::Time::SetTimeScale(1);
    if (RunePlatform* platform = RunePlatform::Current()) platform->Dispose();
    if (EffectExecutor::HasIns()) EffectExecutor::Ins()->Dispose();
    if (_listening) {
        EventManager::RemoveListener<ObtainPropsEve>(this, &BattleManager::OnObtainPropsEve);
        EventManager::RemoveListener<UsedPropEve>(this, &BattleManager::OnUsedPropEve);
        _listening = false;
    }
}

void BattleManager::Awake() {
    MonoSingleton<BattleManager>::Awake();
    engine::Time::SetTimeScale(1);
}

void BattleManager::OnDestroy() {
    Logger::Log("战斗管理已被销毁");
    _slowMotion.Kill();
    if (_listening) {
        EventManager::RemoveListener<ObtainPropsEve>(this, &BattleManager::OnObtainPropsEve);
        EventManager::RemoveListener<UsedPropEve>(this, &BattleManager::OnUsedPropEve);
        _listening = false;
    }
    // The scene can go while a chosen rune is still waiting to be placed. The listener would then
    // outlive this object, so it is removed here as well.
    if (_waitingInsertedRune) {
        EventManager::RemoveListener<InsertedRuneToPlatformEve>(this, &BattleManager::OnInsertedRuneToPlatformEve);
        _waitingInsertedRune = false;
    }
    // The machine belongs to this battle; its runes go with the battle scene.
    RunePlatform::SetCurrent(nullptr);
    MonoSingleton<BattleManager>::OnDestroy();
}

// ---- Routines' building blocks ----------------------------------------------------------------

void BattleManager::Launch(engine::Routine routine) {
    // A late callback after the battle scene has gone starts nothing.
    if (GetNode().IsDestroyed() || !IsActiveAndEnabled()) return;
    StartRoutine(std::move(routine));
}

engine::Routine BattleManager::MoveToCurrentState(BattleStateEnum next) {
    // Holds every state change back while _statePause is set. The old state is read after the
    // wait, so the event names the state that is really being left.
    co_await engine::Wait::UntilState([this] { return !_statePause; });
    const BattleStateEnum old = _battleState;
    _battleState = next;
    // The log text is built only when someone listens, which saves the formatting on each state
    // change.
    if (DebugConsole::Heard()) {
        DebugConsole::Print("Battle", TextFormat::Format("Form State: {0}\n\t\t\tToState: {1}", BattleStateName(old), BattleStateName(next)));
    }
    // Listeners run after _battleState is set, so they can already read the new state from the
    // manager.
    EventManager::Dispatch(BattleStateChangedEve(old, next));
}

void BattleManager::SetStageDone() { _StateStageDone = true; }

engine::Routine BattleManager::WaitStageDone() {
    // One flag serves all waits, so only one routine may wait on it at a time. Whoever starts a
    // wait has to clear the flag first, or this returns at once with the previous answer.
    co_await engine::Wait::UntilState([this] { return _StateStageDone; });
}

engine::Routine BattleManager::WaitEffectQueue() {
    if (EffectExecutor* executor = EffectExecutor::Ins()) {
        executor->OnEffectQueueExecuteFinish.Attach(this, &BattleManager::SetStageDone);
        _StateStageDone = false;
    } else {
        // Without an executor nothing would ever report an end, so the stage counts as done and
        // the battle goes on.
        _StateStageDone = true;
    }
    co_await WaitStageDone();
}

void BattleManager::BroadcastTrigger(Trigger trigger) {
    EffectExecutor* executor = EffectExecutor::Ins();
    if (!executor) return;
    // A copy, because a hook may change _propsList and invalidate the iteration. It also keeps
    // each prop alive through its own call.
    const std::vector<std::shared_ptr<BaseProps>> props = _propsList;
    for (const auto& item : props) {
        switch (trigger) {
            case Trigger::BeginRoleRound: item->OnBeginRoleRound(); break;
            case Trigger::LottoRuneFinish: item->OnLottoRuneFinish(); break;
            case Trigger::AfterRoleAttack: item->OnAfterRoleAttack(); break;
            case Trigger::RoleDie: item->OnRoleDie(); break;
        }
    }
    // Props are executed before the runes are asked, so rune hooks see the results of the prop
    // effects as far as they have been applied. The second call below handles what the runes
    // queued.
    executor->SortAndExecute();
    if (RunePlatform* platform = RunePlatform::Current()) {
        for (const std::shared_ptr<BaseRune>& rune : platform->OwnedRune()) {
            switch (trigger) {
                case Trigger::BeginRoleRound: rune->OnBeginRoleRound(); break;
                case Trigger::LottoRuneFinish: rune->OnLottoRuneFinish(); break;
                case Trigger::AfterRoleAttack: rune->OnAfterRoleAttack(); break;
                case Trigger::RoleDie: rune->OnRoleDie(); break;
            }
        }
    }
    executor->SortAndExecute();
}

engine::Routine BattleManager::BroadcastTriggerAndWait(Trigger trigger) {
    BroadcastTrigger(trigger);
    co_await WaitEffectQueue();
}

bool BattleManager::MonsterAlive() const {
    ::Monster* monster = Monster();
    // A missing monster, or one without data, counts as dead, which sends the callers to
    // State_KilledMonster().
    return monster && monster->Data() && monster->Data()->Hp() > 0;
}

bool BattleManager::RoleAlive() const {
    ::Role* role = Role();
    return role && role->Data() && role->Data()->Hp() > 0;
}

// ---- Rune offer -------------------------------------------------------------------------------

bool BattleManager::CheckAwardRune() {
    const int rate = ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::RuneSelectRate);
    // With a rate of 3 and the last offer in round 4, rounds 5 and 6 return false and round 7
    // makes an offer, since 7 - 4 is no longer below 3.
    if (_roundNumber - _lastObtainRuneRound < rate) return false;
    // The round is recorded before the dialog is shown, so an offer that cannot be shown or is
    // declined still starts a new interval.
    _lastObtainRuneRound = _roundNumber;
    // Cleared before the dialog opens; clearing it later could wipe out an answer given during the
    // call and leave the routine waiting.
    _StateStageDone = false;
    engine::Weak<BattleManager> self(this);
    const bool shown = _dialogs && _dialogs->ShowRuneOffer(LanguageMagr::Id2Text(kSelectRuneTitleText), [self] {
        if (BattleManager* battle = self.Get()) battle->OnSelectRuneClose();
    });
    if (!Shown(shown)) {
        // Drops a rune that may have been selected for the offer, so no choice stays open without
        // a dialog. True is still returned, and the caller's wait ends at once because the stage
        // is already done.
        if (RunePlatform* platform = RunePlatform::Current()) platform->SetSelectingRuneToNull();
        SetStageDone();
    }
    return true;
}

void BattleManager::OnSelectRuneClose() {
    RunePlatform* platform = RunePlatform::Current();
    if (platform && platform->SelectingRune()) {
        // The chosen rune still has to be placed on the machine.
        if (!_waitingInsertedRune) {
            EventManager::AddListener<InsertedRuneToPlatformEve>(this, &BattleManager::OnInsertedRuneToPlatformEve);
            _waitingInsertedRune = true;
        }
        return;
    }
    SetStageDone();
}

void BattleManager::OnInsertedRuneToPlatformEve(const InsertedRuneToPlatformEve*) {
    // The listener serves a single placement and is removed at the first event; the next offer
    // adds it again.
    if (_waitingInsertedRune) {
        EventManager::RemoveListener<InsertedRuneToPlatformEve>(this, &BattleManager::OnInsertedRuneToPlatformEve);
        _waitingInsertedRune = false;
    }
    SetStageDone();
}

// ---- Prop offer -------------------------------------------------------------------------------

void BattleManager::OnObtainPropsClose(BaseProps* obtainProps) {
    // Moving the pointer out empties _offeredProps on every path, so a declined prop is released
    // when this function returns.
    std::shared_ptr<BaseProps> offered = std::move(_offeredProps);
    // The dialog answers with a raw pointer. It counts only if it is the prop on offer; null or
    // another object is treated as declined.
    if (!obtainProps || !offered || offered.get() != obtainProps) {
        SetStageDone();
        return;
    }
    ObtainProps(offered);
    // Called once the prop is held, so that its gain effects find it in _propsList.
    offered->OnAddToPlatform();
    EffectExecutor* executor = EffectExecutor::Ins();
    if (!executor) {
        SetStageDone();
        return;
    }
    // Attached before execution starts, so a queue that finishes within SortAndExecute() still
    // releases the waiting routine.
    executor->OnEffectQueueExecuteFinish.Attach(this, &BattleManager::SetStageDone);
    executor->SortAndExecute();
}

// ---- Last-hit offer ---------------------------------------------------------------------------

void BattleManager::OnLastHitAnswer(bool yes) {
    if (!yes) {
        _lastHitWatched = false;
        SetStageDone();
        return;
    }
    AppEventsAnalytics::GetLogEvent(Conf_EventType_Enum::CELL_CLICK).Add("adPos", "lastHitTip_Ok").Build();
    if (!_dialogs) {
        // With no dialogs to play the video the answer becomes not watched, which still releases
        // the wait. Otherwise the stage stays open until the video callback arrives.
        OnLastHitVideoComplete(false);
        return;
    }
    engine::Weak<BattleManager> self(this);
    _dialogs->ShowRewardVideo([self](bool watched) {
        if (BattleManager* battle = self.Get()) battle->OnLastHitVideoComplete(watched);
    });
}

void BattleManager::OnLastHitVideoComplete(bool watched) {
    _lastHitWatched = watched;
    SetStageDone();
}

// ---- State routines -----------------------------------------------------------------------------

engine::Routine BattleManager::State_BeforeRoleRound(bool formInit) {
    // The level rises only when a new monster is due, at the start and after a kill. After a
    // monster's round the same fight goes on, and from any other state the routine ends without
    // effect.
    if (_battleState == BattleStateEnum::BattleInit || _battleState == BattleStateEnum::KilledMonster) {
        engine::SaturatingIncrement(_level);
    } else if (_battleState != BattleStateEnum::MonsterRoundEnd) {
        co_return;
    }
    co_await MoveToCurrentState(BattleStateEnum::BeforeRoleRound);

    // A resumed battle skips monster creation, round-begin effects, start runes and the rune
    // offer. The save was made on entering RoleRound, after all of these, so running them again
    // would apply them twice.
    if (_battleInitData.archive) {
        Launch(State_RoleRound());
        co_return;
    }

    // The dead monster stays in place through State_KilledMonster(), which still reads its data,
    // and is replaced only here.
    if (::Monster* dead = Monster(); dead && dead->IsDie()) {
        engine::Node::Destroy(dead->GetNode());
        _monster.Reset();
        // The index moves on before MonsterConf() is called, since that looks up the record for
        // the current index.
        engine::SaturatingIncrement(_battleInitData.MonsterIdIndex);
        const ConfigData::Conf_Monster_Struct* conf = _battleInitData.MonsterConf();
        if (!conf) co_return;
        _monster = CreateMonster(*conf);
        if (!_monster) co_return;
        if (static_cast<int>(conf->bgm()) != 0) SoundMagr::PlayByID(conf->bgm());
        else if (!SoundMagr::GetBGM()) SoundMagr::PlayByID(Conf_MusicDetail_Enum::BattleBGM_1);
        EventManager::Dispatch<CreateMonsterEve>();
        // Round-begin effects wait until the entrance is over: an animation time of 1.5 gives a
        // wait of 2 seconds.
        co_await engine::Wait::Seconds(Monster()->ComeInAnimTime() + 0.5f);
    }

    co_await BroadcastTriggerAndWait(Trigger::BeginRoleRound);

    // Only the first round of a new battle gets start runes. They are added after the trigger, so
    // they do not take part in this round's begin effects.
    if (formInit) AddRandomRune(3);

    // Round-begin effects can kill the monster, and then neither the offer nor the role's round
    // may follow.
    if (!MonsterAlive()) {
        Launch(State_KilledMonster());
        co_return;
    }

    // Placing a rune can change the fight too, so the monster is checked once more after the wait.
    if (CheckAwardRune()) co_await WaitStageDone();

    if (MonsterAlive()) Launch(State_RoleRound());
    else Launch(State_KilledMonster());
}

engine::Routine BattleManager::State_RoleRound() {
    if (_battleState != BattleStateEnum::BeforeRoleRound) co_return;
    co_await MoveToCurrentState(BattleStateEnum::RoleRound);
    if (_battleInitData.archive) {
        // Keep the archive alive while it is applied (ResumeBattle clears the field).
        const std::shared_ptr<Core::Archive::Archive> archive = _battleInitData.archive;
        ResumeBattle(*archive);
        co_return;
    }
    // Saving here fixes the point of resumption at the start of the role's turn, before the
    // round's draw.
    SaveBattle();
}

engine::Routine BattleManager::State_Lotto() {
    if (_battleState != BattleStateEnum::RoleRound) co_return;
    co_await MoveToCurrentState(BattleStateEnum::Lotto);
    // Counts draws; CheckAwardRune() measures the distance between rune offers in this number.
    engine::SaturatingIncrement(_roundNumber);
}

engine::Routine BattleManager::State_AfterLotto() {
    if (_battleState != BattleStateEnum::Lotto) co_return;
    co_await MoveToCurrentState(BattleStateEnum::AfterLotto);
    // The effects of the draw must be finished before the monster is checked, because they can
    // kill it and make the role's attack needless.
    co_await BroadcastTriggerAndWait(Trigger::LottoRuneFinish);
    if (MonsterAlive()) Launch(State_RoleAttack());
    else Launch(State_KilledMonster());
}

engine::Routine BattleManager::State_RoleAttack() {
    if (_battleState != BattleStateEnum::AfterLotto) co_return;
    co_await MoveToCurrentState(BattleStateEnum::RoleAttack);
    // Goes up once per role attack and is reported as usedCount with the kill. The state then
    // rests until OnAttackEnd().
    engine::SaturatingIncrement(_killMonsterUsedRoundNumber);
}

engine::Routine BattleManager::State_RoleRoundEnd() {
    if (_battleState != BattleStateEnum::RoleAttack) co_return;
    co_await MoveToCurrentState(BattleStateEnum::RoleRoundEnd);
    // Reached through the end of the effect queue in OnAttackEnd(), so this sees the HP after the
    // after-attack effects. A kill skips the pause and the monster's round.
    if (MonsterAlive()) {
        co_await kOneSecond;
        Launch(State_BeforeMonsterRound());
    } else {
        Launch(State_KilledMonster());
    }
}

engine::Routine BattleManager::State_BeforeMonsterRound() {
    if (_battleState != BattleStateEnum::RoleRoundEnd) co_return;
    co_await MoveToCurrentState(BattleStateEnum::BeforeMonsterRound);
    Launch(State_MonsterRound());
}

engine::Routine BattleManager::State_MonsterRound() {
    if (_battleState != BattleStateEnum::BeforeMonsterRound) co_return;
    co_await MoveToCurrentState(BattleStateEnum::MonsterRound);
}

engine::Routine BattleManager::State_MonsterAttack() {
    if (_battleState != BattleStateEnum::MonsterRound) co_return;
    co_await MoveToCurrentState(BattleStateEnum::MonsterAttack);
}

engine::Routine BattleManager::State_MonsterRoundEnd() {
    if (_battleState != BattleStateEnum::MonsterAttack) co_return;
    co_await MoveToCurrentState(BattleStateEnum::MonsterRoundEnd);
    co_await kOneSecond;
    // The living role goes straight to the next round; all the steps below deal with a role at 0
    // HP.
    if (RoleAlive()) {
        Launch(State_BeforeRoleRound(false));
        co_return;
    }

    // Role-death effects may revive the role.
    co_await BroadcastTriggerAndWait(Trigger::RoleDie);

    // The offer is made only while _isLastHit is false. If the role is still dead after the extra
    // round, this is skipped and the battle ends; a kill clears the flag and makes the offer
    // possible again.
    if (!RoleAlive() && !_isLastHit) {
        engine::Weak<BattleManager> self(this);
        AppEventsAnalytics::GetLogEvent(Conf_EventType_Enum::PAGE_DISPLAY).Add("adPos", "lastHitTip").Build();
        _StateStageDone = false;
        _lastHitWatched = false;
        // The tests run in order: without dialogs or a ready video nothing is asked and no warning
        // is logged. Shown() warns only when the question itself could not be displayed.
        const bool shown = _dialogs && _dialogs->IsRewardVideoReady() && Shown(_dialogs->AskLastHit([self](bool yes) {
            if (BattleManager* battle = self.Get()) battle->OnLastHitAnswer(yes);
        }));
        if (!shown) SetStageDone();
        co_await WaitStageDone();
        if (_lastHitWatched) {
            // One more round at 0 HP; a kill in it levels the role up and so refills its HP.
            _isLastHit = true;
            // The state is still MonsterRoundEnd here, which State_BeforeRoleRound() accepts
            // without raising the level.
            Launch(State_BeforeRoleRound(false));
            co_return;
        }
    }

    if (RoleAlive()) {
        Launch(State_BeforeRoleRound(false));
    } else {
        EventManager::Dispatch<KilledRoleEve>();
        Launch(State_BattleOver());
    }
}

engine::Routine BattleManager::State_KilledMonster() {
    // Has no check of the previous state, because a monster can die from round-begin effects, an
    // item, the draw's effects or the role's attack.
    co_await MoveToCurrentState(BattleStateEnum::KilledMonster);
    _killMonsterCount += 1;
    // State_BeforeRoleRound() raises the index only later, so it still names the monster just
    // killed. Analytics gets it 1-based: index 0 is reported as 1.
    const int monsterIndex = _battleInitData.MonsterIdIndex;
    const ConfigData::Conf_Monster_Struct* conf = _battleInitData.MonsterConf();
    AppEventsAnalytics::GetLogEvent(Conf_EventType_Enum::ATTACK_NUM)
        .Add("monsterId", std::to_string(conf ? conf->id() : 0))
        .Add("monsterIndex", std::to_string(monsterIndex + 1))
        .Add("usedCount", std::to_string(_killMonsterUsedRoundNumber))
        .Build();
    // Comes before the next round so that a role that won its last-hit round is no longer at 0 HP;
    // the flag below can then be cleared.
    RoleUpgrade();
    _isLastHit = false;

    ::Monster* monster = Monster();
    const bool isBoss = monster && monster->Data() && monster->Data()->IsBoss();
    if (isBoss) co_await kOneSecond;

    bool offerDue = false;
    if (ConfMonsterDataCache::IDIndexIsOutMaxID(monsterIndex)) {
        // Past the configured monsters items come at a fixed rate of kills.
        offerDue = _killMonsterCount - _lastObtainPropsRound >= ConfGameConstDataCache::ValueInt(Conf_GameConst_Enum::PropsSelectRate);
    } else {
        offerDue = monster && monster->Data() && monster->Data()->MonsterConf().dropProps();
    }
    std::shared_ptr<BaseProps> props;
    if (offerDue) props = GameRandomizer::GenerateProps();
    // No offer due and no prop generated are handled alike. _lastObtainPropsRound stays unchanged,
    // so past the table the next kill tries again.
    if (!props) {
        Launch(State_BeforeRoleRound(false));
        co_return;
    }

    _lastObtainPropsRound = _killMonsterCount;
    _StateStageDone = false;
    // Copied before props is moved into the dialog call: this share keeps the prop alive and is
    // what OnObtainPropsClose() compares the answer with.
    _offeredProps = props;
    engine::Weak<BattleManager> self(this);
    const bool shown = _dialogs && _dialogs->ShowPropsOffer(std::move(props), [self](BaseProps* taken) {
        if (BattleManager* battle = self.Get()) battle->OnObtainPropsClose(taken);
    });
    // Goes through the normal decline path, which also releases _offeredProps; calling
    // SetStageDone() alone would leave the prop there.
    if (!Shown(shown)) OnObtainPropsClose(nullptr);
    co_await WaitStageDone();
    Launch(State_BeforeRoleRound(false));
}

engine::Routine BattleManager::State_BattleOver() {
    if (_battleState != BattleStateEnum::MonsterRoundEnd) co_return;
    co_await MoveToCurrentState(BattleStateEnum::BattleOver);
    const int killCount = _killMonsterCount;
    AppEventsAnalytics::GetLogEvent(Conf_EventType_Enum::KILL_NUM).Add("count", std::to_string(killCount)).Build();
    // A finished battle must not be offered for resumption, so its save goes before anything that
    // waits for the player.
    BattleArchiveManager::RemoveArchive();
    Dispose();
    // Strictly greater: equalling the old best asks for no name. With a best of 12, 12 kills go
    // straight to the leaderboard and 13 open the name dialog.
    if (killCount > PlayerData::Ins().MaxPassCount()) {
        // A new personal best: the name dialog records it on the leaderboard.
        _StateStageDone = false;
        engine::Weak<BattleManager> self(this);
        const bool shown = _dialogs && _dialogs->AskName(killCount, [self] {
            if (BattleManager* battle = self.Get()) battle->SetStageDone();
        });
        if (!Shown(shown)) SetStageDone();
        co_await WaitStageDone();
    }
    // Shown last and not waited for, as no further state follows; a failure only logs the warning.
    if (_dialogs) Shown(_dialogs->ShowLeaderboard());
}
