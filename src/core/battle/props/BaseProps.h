#pragma once
// BaseProps: an item (prop) the role holds, the model behind one slot of the battle screen's item
// bar. It is a bundle of effects configured in Conf_Item; while held it takes part in every
// battle moment like a rune (its trigger methods stage all its effects on the EffectExecutor),
// some items can be used once between spins (OnUsed), and holding an item may open an extra item
// pool. A counter (Count) is kept on the item by effects that count something (absorbed items,
// destroyed runes).
//
// Owned by the battle (BattleManager's held list, or an offer dialog before it is taken); the item
// owns its effects through std::shared_ptr. Uids come from a counter that runs for the whole
// program and only grows, also past every uid loaded from a save. Game thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigData/Conf_Item.h"
#include "config/ConfigData/Conf_TriggerType.h"
#include "core/archive/PropsArchive.h"
#include "framework/common/MulticastDelegate.h"

class BaseEffect;

class BaseProps {
public:
    // A new item with the next uid; its effects are built.
    explicit BaseProps(int confId);
    // An item with a saved uid (resuming); the counter is not touched here (see ApplyArchive).
    BaseProps(int uid, int cid);
    virtual ~BaseProps();
    BaseProps(const BaseProps&) = delete;
    BaseProps& operator=(const BaseProps&) = delete;

    // ---- Identity and configuration ---------------------------------------------------------------
    int Uid() const { return _uid; }
    int ConfId() const { return _confId; }
    // The Conf_Item row, or null when the id is unknown (logged when the item was built).
    const ConfigData::Conf_Item_Struct* Conf() const;
    std::string Name() const;
    std::string EffectDes() const;
    ConfigData::Conf_Qualitytype_Enum Quality() const;
    // The icon: sprite `IconName()` in the atlas `IconAtlasPath()`.
    std::string IconName() const;
    static std::string_view IconAtlasPath();

    // ---- Counter kept by effects ------------------------------------------------------------------
    int Count() const { return _count; }
    // Stores the value and raises OnAttributeChanged (also when unchanged).
    void SetCount(int count);
    MulticastDelegate<void()> OnAttributeChanged;

    // The item's effects, in the order of the record's m_effectList.
    const std::vector<std::shared_ptr<BaseEffect>>& EffectListReadOnly() const { return EffectList; }

    // ---- Battle moments: stage every effect with the named trigger ---------------------------------
    // APPEAR, then opens the item's pool (m_openPoolID) when it names one.
    void OnAddToPlatform();
    // DISAPPEAR, then closes that pool.
    void OnRemoveFromPlatform();
    void OnBeginRoleRound();
    void OnLottoRuneFinish();
    void OnAfterRoleAttack();
    void OnRoleDie();
    // Stages only the effects configured for USE; false (nothing staged) when there is none.
    bool OnUsed();

    // ---- Save and load ----------------------------------------------------------------------------
    Core::Archive::PropsArchive CreateArchive() const;
    // The same into `archive`, a record of an earlier save whose list keeps its capacity.
    void FillArchive(Core::Archive::PropsArchive& archive) const;
    // Raises the uid counter past the saved uid and restores Count.
    virtual void ApplyArchive(const Core::Archive::PropsArchive& archive);
    // Hands each saved effect record to the first effect with that id (unknown ids are skipped).
    virtual void ApplyArchiveEffect(const Core::Archive::PropsArchive& archive);

    // Disposes every effect (battle end).
    void Dispose();

    // ---- The program-wide uid counter -----------------------------------------------------------------
    static int CurrentUId() { return _currentUId; }
    // Back to 0. Tests only.
    static void ResetState() { _currentUId = 0; }

private:
    void InitEffect();
    void StageAll(ConfigData::Conf_TriggerType_Enum triggerType) const;

    static int NextUId();

    inline static int _currentUId = 0;

    int _uid = 0;
    int _confId = 0;
    int _count = 0;
    std::vector<std::shared_ptr<BaseEffect>> EffectList;
};
