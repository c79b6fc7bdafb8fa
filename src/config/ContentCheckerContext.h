#pragma once
// Internal to the content checker: the tables of one content folder and the error list the
// checks append to. Built by CheckContent's load pass; each cross-reference check
// (ContentCheckerTables.cpp, ContentCheckerReferences.cpp, ContentCheckerChains.cpp,
// ContentCheckerAssets.cpp) runs on it only when the tables it reads loaded, so those pointers
// are set while it runs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ConfigData/Conf_CanUsedEffect.h"
#include "config/ConfigData/Conf_CombineSkill.h"
#include "config/ConfigData/Conf_Condition.h"
#include "config/ConfigData/Conf_ConditionType.h"
#include "config/ConfigData/Conf_Effect.h"
#include "config/ConfigData/Conf_EffectRangeType.h"
#include "config/ConfigData/Conf_EffectType.h"
#include "config/ConfigData/Conf_EventType.h"
#include "config/ConfigData/Conf_GameConst.h"
#include "config/ConfigData/Conf_GameEvent.h"
#include "config/ConfigData/Conf_Guide_Guide.h"
#include "config/ConfigData/Conf_Guide_GuideType.h"
#include "config/ConfigData/Conf_Guide_Picture.h"
#include "config/ConfigData/Conf_Guide_TriggerType.h"
#include "config/ConfigData/Conf_Item.h"
#include "config/ConfigData/Conf_Language.h"
#include "config/ConfigData/Conf_Monster.h"
#include "config/ConfigData/Conf_MusicDetail.h"
#include "config/ConfigData/Conf_MusicType.h"
#include "config/ConfigData/Conf_OpeningComic.h"
#include "config/ConfigData/Conf_Qualitytype.h"
#include "config/ConfigData/Conf_Role.h"
#include "config/ConfigData/Conf_RoleLv.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/ConfigData/Conf_RuneColorType.h"
#include "config/ConfigData/Conf_RuneLottoType.h"
#include "config/ConfigData/Conf_RuneType.h"
#include "config/ConfigData/Conf_ScreenShock.h"
#include "config/ConfigData/Conf_TargetGroupType.h"
#include "config/ConfigData/Conf_TargetIDType.h"
#include "config/ConfigData/Conf_TriggerType.h"
#include "config/ConfigData/Conf_View.h"
#include "config/ContentError.h"
#include "config/TableLoader.h"

namespace ConfigData {

struct ContentTables {
    std::unique_ptr<Conf_CanUsedEffect> canUsedEffect;
    std::unique_ptr<Conf_CombineSkill> combineSkill;
    std::unique_ptr<Conf_Condition> condition;
    std::unique_ptr<Conf_ConditionType> conditionType;
    std::unique_ptr<Conf_Effect> effect;
    std::unique_ptr<Conf_EffectRangeType> effectRangeType;
    std::unique_ptr<Conf_EffectType> effectType;
    std::unique_ptr<Conf_EventType> eventType;
    std::unique_ptr<Conf_GameConst> gameConst;
    std::unique_ptr<Conf_GameEvent> gameEvent;
    std::unique_ptr<Conf_Guide_Guide> guide;
    std::unique_ptr<Conf_Guide_GuideType> guideType;
    std::unique_ptr<Conf_Guide_Picture> guidePicture;
    std::unique_ptr<Conf_Guide_TriggerType> guideTriggerType;
    std::unique_ptr<Conf_Item> item;
    std::unique_ptr<Conf_Language> language;
    std::unique_ptr<Conf_Monster> monster;
    std::unique_ptr<Conf_MusicDetail> musicDetail;
    std::unique_ptr<Conf_MusicType> musicType;
    std::unique_ptr<Conf_OpeningComic> openingComic;
    std::unique_ptr<Conf_Qualitytype> qualityType;
    std::unique_ptr<Conf_Role> role;
    std::unique_ptr<Conf_RoleLv> roleLv;
    std::unique_ptr<Conf_Rune> rune;
    std::unique_ptr<Conf_RuneColorType> runeColorType;
    std::unique_ptr<Conf_RuneLottoType> runeLottoType;
    std::unique_ptr<Conf_RuneType> runeType;
    std::unique_ptr<Conf_ScreenShock> screenShock;
    std::unique_ptr<Conf_TargetGroupType> targetGroupType;
    std::unique_ptr<Conf_TargetIDType> targetIdType;
    std::unique_ptr<Conf_TriggerType> triggerType;
    std::unique_ptr<Conf_View> view;
};

// Calls f(table) for every table of the set that loaded, in file-name order.
template <class F>
void ForEachTable(const ContentTables& t, F&& f) {
    if (t.canUsedEffect) f(*t.canUsedEffect);
    if (t.combineSkill) f(*t.combineSkill);
    if (t.condition) f(*t.condition);
    if (t.conditionType) f(*t.conditionType);
    if (t.effect) f(*t.effect);
    if (t.effectRangeType) f(*t.effectRangeType);
    if (t.effectType) f(*t.effectType);
    if (t.eventType) f(*t.eventType);
    if (t.gameConst) f(*t.gameConst);
    if (t.gameEvent) f(*t.gameEvent);
    if (t.guide) f(*t.guide);
    if (t.guideType) f(*t.guideType);
    if (t.guidePicture) f(*t.guidePicture);
    if (t.guideTriggerType) f(*t.guideTriggerType);
    if (t.item) f(*t.item);
    if (t.language) f(*t.language);
    if (t.monster) f(*t.monster);
    if (t.musicDetail) f(*t.musicDetail);
    if (t.musicType) f(*t.musicType);
    if (t.openingComic) f(*t.openingComic);
    if (t.qualityType) f(*t.qualityType);
    if (t.role) f(*t.role);
    if (t.roleLv) f(*t.roleLv);
    if (t.rune) f(*t.rune);
    if (t.runeColorType) f(*t.runeColorType);
    if (t.runeLottoType) f(*t.runeLottoType);
    if (t.runeType) f(*t.runeType);
    if (t.screenShock) f(*t.screenShock);
    if (t.targetGroupType) f(*t.targetGroupType);
    if (t.targetIdType) f(*t.targetIdType);
    if (t.triggerType) f(*t.triggerType);
    if (t.view) f(*t.view);
}

// "{0}", "{1}"… indexes used by a text ("{{" is a literal brace), in order of appearance.
std::vector<int> PlaceholderIndexes(std::string_view text);

class ContentCheckContext {
public:
    ContentTables tables;
    std::vector<ContentError> errors;
    // The asset folder the tables belong to (the parent of their ConfigData folder), where the
    // templates, sprite and sound manifests that rows name are looked up; none for a loose
    // folder of tables.
    std::optional<std::filesystem::path> assetFolder;

    // A fault of one row; `row` must be an element of table.DataList().
    template <class Table>
    void RowError(const Table& table, const typename Table::Struct& row, std::string_view field, std::string message) {
        const int rowNumber = static_cast<int>(&row - table.DataList().data()) + 1;
        errors.push_back(
            ContentError{TableLoader::FileName<Table>(), rowNumber, row.id(), std::string(field), std::move(message)});
    }

    // A fault of a table as a whole (a missing row, a broken contract).
    template <class Table>
    void TableError(std::string message) {
        errors.push_back(ContentError{TableLoader::FileName<Table>(), 0, std::nullopt, "", std::move(message)});
    }

    // A text id field: 0 is an error when `required`, any other id must be a Conf_Language row.
    template <class Table>
    void CheckTextId(const Table& table, const typename Table::Struct& row, std::string_view field, int textId,
                     bool required) {
        if (textId == 0) {
            if (required) RowError(table, row, field, "needs a text id");
            return;
        }
        if (tables.language->Item(textId) == nullptr) {
            RowError(table, row, field, "text " + std::to_string(textId) + " does not exist in Conf_Language");
        }
    }

    // A text id field whose text is shown with `argumentCount` arguments: placeholders beyond them
    // would be shown as written. Missing texts are CheckTextId's business.
    template <class Table>
    void CheckTextArguments(const Table& table, const typename Table::Struct& row, std::string_view field, int textId,
                            int argumentCount) {
        const Conf_Language_Struct* text = tables.language->Item(textId);
        if (text == nullptr) return;
        for (const int index : PlaceholderIndexes(text->textCN())) {
            if (index >= argumentCount) {
                RowError(table, row, field,
                         "text " + std::to_string(textId) + " uses {" + std::to_string(index) + "} but is shown with " +
                             std::to_string(argumentCount) + " argument(s)");
                return;
            }
        }
    }
};

// The cross-reference checks, by area; each appends to context.errors.
void CheckUniqueIds(ContentCheckContext& context);
void CheckEnumTables(ContentCheckContext& context);
void CheckLanguage(ContentCheckContext& context);
void CheckGameConstants(ContentCheckContext& context);
void CheckMusic(ContentCheckContext& context);
void CheckRuneColors(ContentCheckContext& context);
void CheckTypeNames(ContentCheckContext& context);
void CheckScreenShock(ContentCheckContext& context);
void CheckMonsters(ContentCheckContext& context);
void CheckRoles(ContentCheckContext& context);
void CheckRunes(ContentCheckContext& context);
void CheckEffects(ContentCheckContext& context);
void CheckConditions(ContentCheckContext& context);
void CheckItems(ContentCheckContext& context);
void CheckCombineSkills(ContentCheckContext& context);
void CheckCanUsedEffects(ContentCheckContext& context);
void CheckOpeningComic(ContentCheckContext& context);
void CheckGuide(ContentCheckContext& context);
void CheckAssetNames(ContentCheckContext& context);

}  // namespace ConfigData
