/*
 * Loads a folder's table files into one ContentCheckContext and then runs the cross-reference
 * checks over it, all of them appending to the same error list. Control goes from ContentFolder,
 * which picks the directory, through LoadAll, which fills the table pointers, to the `run` calls
 * in CheckContent, which skip a check when a pointer it needs is still null. Loading therefore has
 * to come first. The order of the calls is also the order of the errors, and
 * ContentProblemBeforeBattle shows the player the front one.
 */
#include "config/ContentChecker.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "config/ContentCheckerContext.h"
#include "engine/assets/Assets.h"

namespace ConfigData {
namespace {

// Turns "assets" into "assets/ConfigData" when the rune table is not directly inside. With neither
// the file nor the sub-folder the path comes back unchanged, so the caller reports what is missing
// there. The error_code overloads make a failed lookup count as false instead of throwing.
std::filesystem::path ContentFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    if (!std::filesystem::exists(folder / "Conf_Rune.json", ignored) &&
        std::filesystem::is_directory(folder / "ConfigData", ignored)) {
        return folder / "ConfigData";
    }
    return folder;
}

// Pass 1 for one table: the file must exist and load as the game would load it.
template <class Table>
void LoadTable(const std::filesystem::path& folder, std::unique_ptr<Table>& slot, std::vector<ContentError>& errors) {
    const std::string fileName = TableLoader::FileName<Table>();
    const std::filesystem::path path = folder / fileName;
    // Binary mode hands the loader the file's exact bytes, with no newline translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Row 0 and no id mark a fault of the whole file. Returning here leaves the slot null,
        // which later keeps the checks that read this table from running.
        errors.push_back(ContentError{fileName, 0, std::nullopt, "", "table file is missing: " + path.string()});
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        errors.push_back(ContentError{fileName, 0, std::nullopt, "", "table file could not be read: " + path.string()});
        return;
    }
    TableLoadResult<Table> result = TableLoader::FromText<Table>(text, fileName);
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    slot = std::move(result.table);
}

// The slot's type selects the table and its file name. A table left out here would keep a null
// pointer, and every check that lists it in CheckContent would be skipped without an error.
void LoadAll(const std::filesystem::path& folder, ContentTables& t, std::vector<ContentError>& errors) {
    LoadTable(folder, t.canUsedEffect, errors);
    LoadTable(folder, t.combineSkill, errors);
    LoadTable(folder, t.condition, errors);
    LoadTable(folder, t.conditionType, errors);
    LoadTable(folder, t.effect, errors);
    LoadTable(folder, t.effectRangeType, errors);
    LoadTable(folder, t.effectType, errors);
    LoadTable(folder, t.eventType, errors);
    LoadTable(folder, t.gameConst, errors);
    LoadTable(folder, t.gameEvent, errors);
    LoadTable(folder, t.guide, errors);
    LoadTable(folder, t.guideType, errors);
    LoadTable(folder, t.guidePicture, errors);
    LoadTable(folder, t.guideTriggerType, errors);
    LoadTable(folder, t.item, errors);
    LoadTable(folder, t.language, errors);
    LoadTable(folder, t.monster, errors);
    LoadTable(folder, t.musicDetail, errors);
    LoadTable(folder, t.musicType, errors);
    LoadTable(folder, t.openingComic, errors);
    LoadTable(folder, t.qualityType, errors);
    LoadTable(folder, t.role, errors);
    LoadTable(folder, t.roleLv, errors);
    LoadTable(folder, t.rune, errors);
    LoadTable(folder, t.runeColorType, errors);
    LoadTable(folder, t.runeLottoType, errors);
    LoadTable(folder, t.runeType, errors);
    LoadTable(folder, t.screenShock, errors);
    LoadTable(folder, t.targetGroupType, errors);
    LoadTable(folder, t.targetIdType, errors);
    LoadTable(folder, t.triggerType, errors);
    LoadTable(folder, t.view, errors);
}

}  // namespace

// Collects the number after each single opening brace if '}', ',' or ':' follows it: "{0} of
// {1:00}" gives 0 and 1, while "{{0}}" and "{}" give nothing. Repeated indexes are kept.
std::vector<int> PlaceholderIndexes(std::string_view text) {
    std::vector<int> indexes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            // Steps over the second brace too, so that it is not taken for the start of a
            // placeholder.
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        int index = 0;
        // The bound on index prevents integer overflow on long digit runs: "{12345}" stops at 1234
        // with '5' next, so it does not count as closed and is dropped.
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && index < 1000) {
            index = index * 10 + (text[end] - '0');
            ++end;
        }
        const bool closed = end < text.size() && (text[end] == '}' || text[end] == ',' || text[end] == ':');
        if (end > i + 1 && closed) indexes.push_back(index);
    }
    return indexes;
}

}  // namespace ConfigData

std::vector<ContentError> CheckContent(const std::filesystem::path& folder) {
    using namespace ConfigData;
    const std::filesystem::path contentFolder = ContentFolder(folder);
    std::error_code ignored;
    if (!std::filesystem::is_directory(contentFolder, ignored)) {
        return {ContentError{contentFolder.string(), 0, std::nullopt, "", "content folder does not exist"}};
    }

    ContentCheckContext context;
    // Only a folder named ConfigData has a known asset folder around it; otherwise assetFolder
    // stays empty and CheckAssetNames returns at once.
    if (contentFolder.filename() == "ConfigData") context.assetFolder = contentFolder.parent_path();
    LoadAll(contentFolder, context.tables, context.errors);

    // Each check runs when every table it reads has loaded, so one broken file hides no fault of
    // another; references into a broken table are not checked (they would only repeat its faults).
    const ContentTables& t = context.tables;
    // The checks dereference their table pointers without testing them, so the arguments after the
    // function must name each table it reads, including those read through helpers such as
    // CheckTextId, which needs the language table.
    const auto run = [&context](void (*check)(ContentCheckContext&), const auto&... reads) {
        if ((... && (reads != nullptr))) check(context);
    };
    // With no tables listed the fold over && is true, so this check runs even when some tables
    // failed to load.
    run(CheckUniqueIds);
    run(CheckEnumTables, t.conditionType, t.effectRangeType, t.effectType, t.eventType, t.gameConst, t.gameEvent,
        t.guideTriggerType, t.guideType, t.musicDetail, t.musicType, t.qualityType, t.runeColorType, t.runeLottoType,
        t.runeType, t.targetGroupType, t.targetIdType, t.triggerType, t.view);
    run(CheckLanguage, t.language);
    run(CheckGameConstants, t.gameConst);
    run(CheckMusic, t.musicDetail);
    run(CheckRuneColors, t.runeColorType);
    run(CheckTypeNames, t.runeType, t.triggerType, t.language);
    run(CheckScreenShock, t.screenShock);
    run(CheckMonsters, t.monster, t.musicDetail, t.language);
    run(CheckRoles, t.role, t.roleLv, t.language);
    // The reference checks share helpers that read any of these.
    run(CheckRunes, t.rune, t.condition, t.effect, t.item, t.language);
    run(CheckEffects, t.rune, t.condition, t.effect, t.item, t.language);
    run(CheckConditions, t.rune, t.condition, t.effect, t.item, t.language);
    run(CheckItems, t.rune, t.condition, t.effect, t.item, t.language);
    run(CheckCombineSkills, t.combineSkill, t.rune, t.condition, t.effect, t.item, t.language);
    run(CheckCanUsedEffects, t.canUsedEffect, t.rune, t.condition, t.effect, t.item, t.language);
    run(CheckOpeningComic, t.openingComic);
    run(CheckGuide, t.guide, t.guideType, t.guideTriggerType, t.guidePicture, t.language);
    run(CheckAssetNames, t.monster, t.role, t.rune, t.item, t.openingComic, t.musicDetail);
    // errors is a member of a local object, not a local itself, so without the move the vector
    // would be copied.
    return std::move(context.errors);
}

std::optional<std::string> ContentProblemBeforeBattle(const std::filesystem::path& folder) {
    const std::vector<ContentError> errors = CheckContent(folder);
    if (errors.empty()) return std::nullopt;
    std::string message = "内容表有误, 无法开始战斗: " + errors.front().ToString();
    if (errors.size() > 1) message += " (另有" + std::to_string(errors.size() - 1) + "个错误)";
    return message;
}

// Stops at the first root that has the folder; later roots are not looked at. Passing the
// ConfigData path itself lets CheckContent take the root as asset folder. Without such a root the
// result is none.
std::optional<std::string> ContentProblemBeforeBattle() {
    std::error_code ec;
    for (const std::filesystem::path& root : engine::Assets::Roots()) {
        if (std::filesystem::is_directory(root / "ConfigData", ec)) return ContentProblemBeforeBattle(root / "ConfigData");
    }
    return std::nullopt;
}
