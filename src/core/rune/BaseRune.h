#pragma once
// BaseRune: one symbol of the slot machine, an instance of a Conf_Rune row with a program-wide
// unique uid, a cell, a current colour, the effects built from its configuration and the buffs
// other effects have put on it. Its damage in a spin is its base damage run through its buffs.
//
// Pure model: the cell views and the effects listen to its two notices (OnAttributeChanged,
// OnBuffChanged). It forwards every battle moment to its effects by staging them on the
// EffectExecutor (running the queue is the caller's business), leaving out effects whose ids its
// buffs have invalidated, and it writes and restores itself in the battle save.
//
// Ownership: runes are shared (std::shared_ptr) between the platform, the spin result, the
// selection dialog and the presentation effects; the platform keeps every rune it ever held until
// the battle ends, so the raw BaseRune* that effects, buffs and events carry stay valid while
// effects of a removed rune still wait in the queue. The rune owns its effects (shared with the
// executor's queue entries) and its buffs. Runes are made with std::make_shared, so code holding a
// raw pointer can take a shared handle (weak_from_this) for a step sequence. Game thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigData/Conf_Rune.h"
#include "config/ConfigData/Conf_TriggerType.h"
#include "config/IRuneInfo.h"
#include "core/archive/RuneArchive.h"
#include "core/rune/RuneBuffDamageData.h"
#include "core/rune/RuneBuffEffectData.h"
#include "core/rune/RuneCell.h"
#include "engine/core/Saturating.h"
#include "framework/common/MulticastDelegate.h"
#include "engine/core/GlobalState.h"

class BaseEffect;
class BaseBuff;

class BaseRune : public IRuneInfo, public std::enable_shared_from_this<BaseRune> {
public:
    // ---- Construction ---------------------------------------------------------------------------
    // A new rune with the next uid (generation, merging, identity change, selection).
    explicit BaseRune(int confId);
    // A rune with a saved uid (resuming); the uid counter is not touched (ApplyArchive raises it).
    BaseRune(int uid, int cid);
    ~BaseRune() override;
    BaseRune(const BaseRune&) = delete;
    BaseRune& operator=(const BaseRune&) = delete;

    // ---- The program-wide uid counter ------------------------------------------------------------
    // The last uid handed out; uids are 1, 2, 3, … for the whole run, across battles.
    static int CurrentUId() { return _currentUId; }
    // Back to 0. Tests only.
    // Uids start again at 1 (registered with engine::GlobalState at the first uid).
    static void ResetUIds() { _currentUId = 0; }

    // ---- Identity and configuration ----------------------------------------------------------------
    int Uid() const { return _uid; }
    int ConfId() const override { return _confId; }
    // The Conf_Rune row, read anew on every call. A rune is only made from existing ids; for a
    // missing row an error is logged and an empty record (all fields 0) answers.
    const ConfigData::Conf_Rune_Struct& Conf() const;
    std::string Name() const;
    // "" when the record names no text.
    std::string SkillDes() const;
    std::string ComposeDes() const;
    // The icon: sprite `IconName()` in the atlas ResourcesPath::RuneIconAltasPath.
    const std::string& IconName() const { return Conf().icon(); }
    ConfigData::Conf_Qualitytype_Enum RuneQuality() const override { return Conf().quality(); }
    ConfigData::Conf_RuneType_Enum RuneType() const override { return Conf().type(); }
    int HideType() const override { return Conf().hideType(); }
    int BaseDamage() const { return Conf().baseDamage(); }
    int ConditionId() const { return Conf().condition(); }
    int ConditionDamage() const { return Conf().conditionDamage(); }

    // ---- State -------------------------------------------------------------------------------------
    // The current colour. Setting it raises OnAttributeChanged, also when the value is unchanged.
    ConfigData::Conf_RuneColorType_Enum RuneColorType() const override { return _runeColorType; }
    void SetRuneColorType(ConfigData::Conf_RuneColorType_Enum color);
    // Back to the configured colour (raises OnAttributeChanged).
    void SetColorToOrigin();

    // Counter on the rune's face written by round-counting effects; 0 shows nothing.
    int EffectNeedRoundNum() const { return _effectNeedRoundNum; }
    void SetEffectNeedRoundNum(int value);
    // Bullet counter on the rune's face; −1 = the rune shows no bullets.
    int EffectNeedBulletNum() const { return _effectNeedBulletNum; }
    void SetEffectNeedBulletNum(int value);

    // The cell; the caller sets it before placing the rune. No notice.
    RuneCell Pos() const { return _pos; }
    void SetPos(RuneCell pos) { _pos = pos; }
    int PosX() const override { return _pos.x; }
    int PosY() const override { return _pos.y; }

    // Set when a merge result replaced this rune on the grid; its disappear effects read it.
    bool MergeReplaced() const { return _mergeReplaced; }
    void SetMergeReplaced(bool mergeReplaced) { _mergeReplaced = mergeReplaced; }

    // Damage and effect modifiers after buffs (recomputed by CalBuffData). Plain get and set.
    const RuneBuffDamageData& BuffDamageData() const { return _buffDamageData; }
    void SetBuffDamageData(RuneBuffDamageData data) { _buffDamageData = std::move(data); }
    const RuneBuffEffectData& BuffEffectData() const { return _buffEffectData; }
    void SetBuffEffectData(RuneBuffEffectData data) { _buffEffectData = std::move(data); }

    // The rune's damage in a spin before any condition bonus: FinallyDamage, or 0 when negative.
    std::int64_t GetDamage() const;

    // Raised when the colour or a counter is assigned.
    MulticastDelegate<void()> OnAttributeChanged;
    // Raised after every buff recomputation.
    MulticastDelegate<void()> OnBuffChanged;

    // ---- Effects -----------------------------------------------------------------------------------
    // In configuration order; each effect's Rune() is this rune.
    const std::vector<std::shared_ptr<BaseEffect>>& Effects() const { return _effects; }
    const std::vector<std::shared_ptr<BaseEffect>>& EffectsReadOnly() const { return _effects; }
    // The first effect with that Conf_Effect id, or null.
    BaseEffect* FindEffectByConfId(int effectId) const;
    int EffectCount() const override { return static_cast<int>(_effects.size()); }
    int EffectConfIdAt(int index) const override;
    // Appends an effect made outside the configuration (it becomes this rune's). Tests only.
    void AddEffectForTests(std::shared_ptr<BaseEffect> effect);

    // ---- Buffs ----------------------------------------------------------------------------------------
    // In the order they were added.
    const std::vector<std::unique_ptr<BaseBuff>>& Buffs() const { return _buffs; }
    const std::vector<std::unique_ptr<BaseBuff>>& BuffListReadOnly() const { return _buffs; }
    // Appends, runs buff.OnAdd(), recomputes. A buff made for another rune is refused (error log).
    void AddBuff(std::unique_ptr<BaseBuff> buff);
    // Runs buff.OnRemove(), removes it, recomputes; the buff object is destroyed afterwards.
    // Nothing (error log) when the buff is not on this rune.
    void RemoveBuff(const BaseBuff& buff);
    // Removes, from the last to the first, every buff whose EffectSource() is `source`; returns how
    // many. Each removal recomputes (one OnBuffChanged per removed buff); none: no notice.
    int RemoveBuffsBySource(const BaseEffect* source);
    // Folds the buffs, in order, into fresh damage / effect / attribute records; applies a colour a
    // buff sets; raises OnBuffChanged.
    void CalBuffData();

    // ---- Battle moments: stage every effect with one trigger type ------------------------------------
    void OnAddToPlatform();       // APPEAR
    void OnRemoveFromPlatform();  // DISAPPEAR
    void OnBeginRoleRound();      // ROUND_BEGIN
    void OnLottoRuneFinish();     // FINISH_SELECT
    void OnUsed();                // USE
    void OnAfterRoleAttack();     // AFTER_ROLE_ATTACK
    void OnRoleDie();             // ROLE_DIE
    // Stages `effect` unless BuffEffectData().InvalidateTheEffectIdList holds its id.
    void AddToEffectExecutor(const std::shared_ptr<BaseEffect>& effect, ConfigData::Conf_TriggerType_Enum triggerType);

    // ---- Save and load (mirror images) -----------------------------------------------------------------
    Core::Archive::RuneArchive CreateArchive() const;
    // The same into `archive`, a record of an earlier save whose lists keep their capacity.
    void FillArchive(Core::Archive::RuneArchive& archive) const;
    // Raises the uid counter past the saved uid; then round counter, bullet counter, colour (each
    // raises OnAttributeChanged).
    virtual void ApplyArchive(const Core::Archive::RuneArchive& archive);
    // Rebuilds the saved buffs (source effects found on the machine or among the held items),
    // without OnAdd, then recomputes once. Call after every rune of the save exists.
    virtual void ApplyArchiveBuff(const Core::Archive::RuneArchive& archive);
    // Hands each saved effect record to the first effect with that id (unknown ids are skipped).
    virtual void ApplyArchiveEffect(const Core::Archive::RuneArchive& archive);

    // Disposes every effect, then every buff (battle end).
    void Dispose();

private:
    // Draws the next uid before the delegated constructor builds the rune.
    static int NextUId() {
        if (_currentUId == 0) engine::GlobalState::Register(&ResetUIds);
        return engine::SaturatingIncrement(_currentUId);
    }
    void InitEffect();
    void StageAll(ConfigData::Conf_TriggerType_Enum triggerType);
    // The source effect of a saved buff, or null.
    BaseEffect* FindBuffSource(const Core::Archive::BuffArchive& archive) const;

    inline static int _currentUId = 0;

    int _uid = 0;
    int _confId = 0;
    ConfigData::Conf_RuneColorType_Enum _runeColorType{};
    RuneCell _pos;
    RuneBuffDamageData _buffDamageData;
    RuneBuffEffectData _buffEffectData;
    int _effectNeedRoundNum = 0;
    int _effectNeedBulletNum = -1;
    bool _mergeReplaced = false;
    std::vector<std::shared_ptr<BaseEffect>> _effects;
    std::vector<std::unique_ptr<BaseBuff>> _buffs;
};
