/*
 * Builds an item's effects from its configuration row and hands them to the EffectExecutor as
 * battle events arrive. Construction fills the effect list once, and after that the trigger
 * methods, the archive methods and Dispose walk that same list. Staging only queues an effect with
 * its trigger; what the effect does lies in its own hooks. When loading, an item is constructed
 * with its saved uid first, then ApplyArchive restores the counters and ApplyArchiveEffect hands
 * state to the effects already built.
 */
#include "core/battle/props/BaseProps.h"

#include <algorithm>

#include "config/LanguageMagr.h"
#include "config/ResourcesPath.h"
#include "config/TablestoreSingle.h"
#include "core/archive/RecordFill.h"
#include "core/effect/BaseEffect.h"
#include "core/effect/EffectExecutor.h"
#include "core/effect/EffectFactory.h"
#include "core/rune/GameRandomizerData.h"
#include "engine/core/Saturating.h"
#include "framework/common/Logger.h"
#include "engine/core/GlobalState.h"

using ConfigData::Conf_TriggerType_Enum;

BaseProps::BaseProps(int confId) : _uid(NextUId()), _confId(confId) { InitEffect(); }

// The uid counter is shared by all items. ResetState is registered while the counter is still 0,
// so calls made after it has moved go straight to the increment.
int BaseProps::NextUId() {
    if (_currentUId == 0) engine::GlobalState::Register(&ResetState);
    return engine::SaturatingIncrement(_currentUId);
}

BaseProps::BaseProps(int uid, int cid) : _uid(uid), _confId(cid) { InitEffect(); }

BaseProps::~BaseProps() = default;

// The row is looked up by id on each call and not cached here. A missing table gives the same null
// as an unknown id, so callers need only one check.
const ConfigData::Conf_Item_Struct* BaseProps::Conf() const {
    const ConfigData::Conf_Item* table = ConfigData::TablestoreSingle<ConfigData::Conf_Item>::ins();
    return table != nullptr ? table->Item(_confId) : nullptr;
}

std::string BaseProps::Name() const {
    const ConfigData::Conf_Item_Struct* conf = Conf();
    return conf != nullptr ? LanguageMagr::Id2Text(conf->name()) : std::string();
}

std::string BaseProps::EffectDes() const {
    const ConfigData::Conf_Item_Struct* conf = Conf();
    return conf != nullptr ? LanguageMagr::Id2Text(conf->effectDes()) : std::string();
}

ConfigData::Conf_Qualitytype_Enum BaseProps::Quality() const {
    const ConfigData::Conf_Item_Struct* conf = Conf();
    // An unknown item gets the enum's zero value, which a caller cannot tell from a row that holds
    // that value; test Conf() where the difference matters.
    return conf != nullptr ? conf->quality() : ConfigData::Conf_Qualitytype_Enum{};
}

std::string BaseProps::IconName() const {
    const ConfigData::Conf_Item_Struct* conf = Conf();
    return conf != nullptr ? conf->icon() : std::string();
}

std::string_view BaseProps::IconAtlasPath() { return ResourcesPath::PropsIconAltasPath; }

void BaseProps::SetCount(int count) {
    // The value is stored before the event is raised, so a listener that reads Count() sees the
    // new number.
    _count = count;
    OnAttributeChanged.Invoke();
}

// Runs from both constructors, after _confId is set, because Conf() depends on it. With an unknown
// item id the list stays empty: the object still works, but its triggers stage nothing and OnUsed
// returns false.
void BaseProps::InitEffect() {
    const ConfigData::Conf_Item_Struct* conf = Conf();
    if (conf == nullptr) {
        Logger::ErrorFormat("道具配置不存在, PropsID: {0}", _confId);
        return;
    }
    const ConfigData::Conf_Effect* effects = ConfigData::TablestoreSingle<ConfigData::Conf_Effect>::ins();
    const std::vector<int>& ids = conf->effectList();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // A bad id drops only its own effect. With ids {11, 12, 13} and no row for 12, index 1 is
        // logged and the list holds the effects of 11 and 13, so a position in EffectList need not
        // equal the position in the row. A missing effect table logs every id this way.
        const ConfigData::Conf_Effect_Struct* row = effects != nullptr ? effects->Item(ids[i]) : nullptr;
        if (row == nullptr) {
            Logger::ErrorFormat("效果ID错误PropsID: {0},错误EffectID索引: {1}", _confId, i);
            continue;
        }
        if (std::shared_ptr<BaseEffect> effect = EffectFactory::GetEffect(*row)) {
            // The effect gets a plain pointer back to the item, while the item holds it by
            // shared_ptr, so the two do not keep each other alive in a cycle.
            effect->SetProps(this);
            EffectList.push_back(std::move(effect));
        }
    }
}

// Passes each effect on with the moment's trigger without comparing it to the effect's own
// TriggerType(), unlike OnUsed. It does not call SortAndExecute itself.
void BaseProps::StageAll(Conf_TriggerType_Enum triggerType) const {
    EffectExecutor* executor = EffectExecutor::Ins();
    if (executor == nullptr) return;
    for (const std::shared_ptr<BaseEffect>& effect : EffectList) executor->AddEffect(effect, triggerType);
}

void BaseProps::OnAddToPlatform() {
    StageAll(Conf_TriggerType_Enum::APPEAR);
    const ConfigData::Conf_Item_Struct* conf = Conf();
    // Pool id 0 means the item opens none. This step does not depend on the executor: the pool
    // opens even when StageAll returned early.
    if (conf != nullptr && conf->openPoolID() != 0) GameRandomizerData::OpenPropsPool(conf->openPoolID());
}

void BaseProps::OnRemoveFromPlatform() {
    StageAll(Conf_TriggerType_Enum::DISAPPEAR);
    const ConfigData::Conf_Item_Struct* conf = Conf();
    if (conf != nullptr && conf->openPoolID() != 0) GameRandomizerData::ClosePropsPool(conf->openPoolID());
}

void BaseProps::OnBeginRoleRound() { StageAll(Conf_TriggerType_Enum::ROUND_BEGIN); }
void BaseProps::OnLottoRuneFinish() { StageAll(Conf_TriggerType_Enum::FINISH_SELECT); }
void BaseProps::OnAfterRoleAttack() { StageAll(Conf_TriggerType_Enum::AFTER_ROLE_ATTACK); }
void BaseProps::OnRoleDie() { StageAll(Conf_TriggerType_Enum::ROLE_DIE); }

bool BaseProps::OnUsed() {
    EffectExecutor* executor = EffectExecutor::Ins();
    if (executor == nullptr) return false;
    bool staged = false;
    for (const std::shared_ptr<BaseEffect>& effect : EffectList) {
        // The configured trigger is tested here so that the result tells whether using the item
        // does something. An item with one APPEAR and one USE effect stages only the second and
        // returns true; without an executor the answer is false.
        if (effect->TriggerType() != Conf_TriggerType_Enum::USE) continue;
        executor->AddEffect(effect, Conf_TriggerType_Enum::USE);
        staged = true;
    }
    return staged;
}

Core::Archive::PropsArchive BaseProps::CreateArchive() const {
    Core::Archive::PropsArchive archive;
    FillArchive(archive);
    return archive;
}

void BaseProps::FillArchive(Core::Archive::PropsArchive& archive) const {
    archive._uid = _uid;
    archive._cid = _confId;
    archive._count = _count;
    // Each effect writes its own record through the virtual FillArchive, so subclass state is
    // saved without this class knowing of it.
    Core::Archive::FillEach(archive._effectArchives, EffectList,
                            [](const BaseEffect& effect, Core::Archive::EffectArchive& record) { effect.FillArchive(record); });
}

void BaseProps::ApplyArchive(const Core::Archive::PropsArchive& archive) {
    // Taking the larger value keeps new uids clear of loaded ones in any load order: a counter at
    // 5 becomes 9 for saved uid 9 and stays 5 for saved uid 3. The uid constructor leaves the
    // counter alone, so this must run before new items are created.
    _currentUId = std::max(_currentUId, archive._uid);
    SetCount(archive._count);
}

void BaseProps::ApplyArchiveEffect(const Core::Archive::PropsArchive& archive) {
    for (const Core::Archive::EffectArchive& record : archive._effectArchives) {
        // Records are matched by effect id, not by position, so a save still fits after the
        // configured effects were reordered.
        const auto found = std::find_if(EffectList.begin(), EffectList.end(),
                                        [&](const std::shared_ptr<BaseEffect>& effect) { return effect->Id() == record._id; });
        if (found == EffectList.end()) {
            // The item's record changed since the save: that state has no effect to go to.
            Logger::ErrorFormat("道具存档中的效果不存在, PropsID: {0}, EffectID: {1}", _confId, record._id);
            continue;
        }
        (*found)->ApplyArchive(record);
    }
}

// The effects stay in the list, only marked and detached. The destructor does not do this, so it
// has to be called explicitly.
void BaseProps::Dispose() {
    for (const std::shared_ptr<BaseEffect>& effect : EffectList) effect->Dispose();
}
