/*
 * Builds the battle's debug commands and hands them to DebugConsole. Handlers that need the battle
 * hold it through a weak reference and resolve it with Live() on each call, while rune handlers go
 * to the current RunePlatform. Typed arguments are read by their argument number with
 * Command::ReadInt(), and a handler stops at the first value, state or config row that does not
 * fit. Changes go through the same BattleManager, RunePlatform and EffectExecutor calls that the
 * game itself uses, so events and effects follow as in play.
 */
#include "core/battle/BattleDebugCommands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigData/Conf_Item.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/LanguageMagr.h"
#include "config/TablestoreSingle.h"
#include "core/battle/BattleManager.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/BaseEffect.h"
#include "core/effect/EffectExecutor.h"
#include "core/effect/buff/BaseBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizerData.h"
#include "core/rune/RunePlatform.h"
#include "debug/Command.h"
#include "debug/DebugConsole.h"
#include "engine/core/Weak.h"
#include "framework/common/TextFormat.h"
#include "services/vibration/VibratorUtil.h"

namespace BattleDebugCommands {
namespace {

using Orvel::Command;
using Orvel::CommandArg;
using Orvel::CommandArgType;
using Orvel::CommandArgValues;

constexpr std::string_view kReportHeader = "↓↓↓↓↓↓↓↓↓↓↓↓ 此次信息 ↓↓↓↓↓↓↓↓↓↓↓↓";

// The battle the commands were registered by, while it lives.
BattleManager* Live(const engine::Weak<BattleManager>& battle) {
    // Two checks are needed: Get() gives null once the reference has lapsed, and IsDestroyed()
    // catches a manager that is still reachable but already torn down.
    BattleManager* manager = battle.Get();
    if (!manager || manager->IsDestroyed()) {
        DebugConsole::Warning("没有进行中的战斗");
        return nullptr;
    }
    return manager;
}

// Warns by itself when there is no platform, so callers only have to return on null.
RunePlatform* Platform() {
    RunePlatform* platform = RunePlatform::Current();
    if (!platform) DebugConsole::Warning("没有符文平台");
    return platform;
}

// Falls back to a bracketed id when the table or the row is missing, so a report line can still be
// traced to its rune.
std::string RuneNameOf(int runeId) {
    const auto* table = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins();
    const ConfigData::Conf_Rune_Struct* row = table ? table->Item(runeId) : nullptr;
    return row ? LanguageMagr::Id2Text(row->name()) : TextFormat::Format("[符文{0}]", runeId);
}

// ---- 删除符文 ---------------------------------------------------------------------------------

void RemoveRuneAt(const CommandArgValues& values) {
    // The reads are chained: y is read only if x parsed, and the platform is looked up only if
    // both did. One bad input therefore gives one message, and *x and *y are both set once
    // platform is non-null.
    const std::optional<int> x = Command::ReadInt(values, 1);
    const std::optional<int> y = x ? Command::ReadInt(values, 2) : std::nullopt;
    RunePlatform* platform = y ? Platform() : nullptr;
    if (!platform) return;
    platform->RemoveRune(platform->Item(*x, *y), nullptr);
}

void RemoveAllRunes() {
    if (RunePlatform* platform = Platform()) {
        for (const std::shared_ptr<BaseRune>& rune : platform->OwnedRune()) {
            // Removing one rune may already have taken another off the machine. Looking the uid up
            // again and comparing addresses skips a rune that is gone or whose uid now belongs to
            // a different object.
            if (platform->ItemByUid(rune->Uid()) == rune.get()) platform->RemoveRune(rune.get(), nullptr);
        }
    }
    DebugConsole::CloseWindow();
}

// ---- 增加一个符文 / 增加一个道具 ----------------------------------------------------------------

void AddRune(const engine::Weak<BattleManager>& battle, const CommandArgValues& values) {
    BattleManager* manager = Live(battle);
    if (!manager) return;
    // The state is checked before the id is read, so outside RoleRound the typed text is not
    // looked at. The early returns leave the console open for another try; only success closes it.
    if (manager->BattleState() != BattleStateEnum::RoleRound) {
        DebugConsole::Warning("增加符文只能在角色回合阶段");
        return;
    }
    const std::optional<int> id = Command::ReadInt(values, 1);
    if (!id) return;
    const auto* table = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins();
    // The config row is checked first so that no BaseRune is built from an id without a row.
    if (!table || !table->Item(*id)) {
        DebugConsole::Warning(TextFormat::Format("符文配置不存在: {0}", *id));
        return;
    }
    RunePlatform* platform = Platform();
    if (!platform) return;
    // The rune is only handed over as the selected one here; no cell is chosen and
    // AddOrReplaceRune() is not called.
    platform->SetSelectingRune(std::make_shared<BaseRune>(*id));
    DebugConsole::CloseWindow();
}

void AddProps(const engine::Weak<BattleManager>& battle, const CommandArgValues& values) {
    BattleManager* manager = Live(battle);
    if (!manager) return;
    if (manager->BattleState() != BattleStateEnum::RoleRound) {
        DebugConsole::Warning("增加道具只能在角色回合阶段");
        return;
    }
    const std::optional<int> id = Command::ReadInt(values, 1);
    if (!id) return;
    const auto* table = ConfigData::TablestoreSingle<ConfigData::Conf_Item>::ins();
    if (!table || !table->Item(*id)) {
        DebugConsole::Warning(TextFormat::Format("道具配置不存在: {0}", *id));
        return;
    }
    // ObtainProps() takes shared ownership and announces the item by event; BattleManager's
    // listener then puts it in the held list.
    manager->ObtainProps(std::make_shared<BaseProps>(*id));
    DebugConsole::CloseWindow();
}

// ---- 删除所有道具 ---------------------------------------------------------------------------------

void SpendAllProps(const engine::Weak<BattleManager>& battle) {
    BattleManager* manager = Live(battle);
    if (!manager) return;
    // Iterates a copy, because each UsedProps() ends in OnUsedPropEve(), which erases the item
    // from the manager's own list. The copy also keeps every item alive until the loop ends.
    const std::vector<std::shared_ptr<BaseProps>> held = manager->PropsList();
    for (const std::shared_ptr<BaseProps>& props : held) {
        // The disappear effects of an earlier item may have spent this one too. Using it again
        // would reach OnUsedPropEve() as an item that is not held and log an error.
        if (manager->FindProps(props->Uid()) == props.get()) manager->UsedProps(*props);
    }
}

// ---- 打印符文信息 ---------------------------------------------------------------------------------

std::string BuffSourceLine(const BaseBuff& buff) {
    const BaseEffect* effect = buff.EffectSource();
    if (!effect) return "\t\t\tBuff源:未知源的效果";
    // A rune source wins over an item source. An effect with neither gets the same text as a buff
    // without an effect.
    if (const BaseRune* rune = effect->Rune()) {
        return TextFormat::Format("\t\t\tBuff源:符文{0}({1}, {2})的效果:{3}", rune->Name(), rune->PosX(), rune->PosY(), effect->Id());
    }
    if (const BaseProps* props = effect->Props()) return TextFormat::Format("\t\t\tBuff源:道具({0})的效果:{1}", props->Name(), effect->Id());
    return "\t\t\tBuff源:未知源的效果";
}

std::string RuneBlock(const BaseRune& rune) {
    std::string text = TextFormat::Format("Pos({0},{1}) {2}\n", rune.PosX(), rune.PosY(), rune.Name());
    text += TextFormat::Format("UId:{0}\tConfId:{1}\n", rune.Uid(), rune.ConfId());
    text += TextFormat::Format("\t原始伤害{0}\n", rune.Conf().baseDamage());
    text += "\tBuff统计数据:\n";
    // From here on a statistic is printed only when it differs from its neutral value, zero or
    // empty, so a missing line means that the buffs do not change it.
    const RuneBuffDamageData& damage = rune.BuffDamageData();
    if (!damage.LogString.empty()) text += TextFormat::Format("\t\t伤害计算=> {0} {1}\n", rune.Conf().baseDamage(), damage.LogString);
    const RuneBuffEffectData& effect = rune.BuffEffectData();
    if (effect.ProbabilityAddition != 0) text += TextFormat::Format("\t\t概率增加=> {0}\n", effect.ProbabilityAddition);
    if (effect.RoundNumReduce != 0) text += TextFormat::Format("\t\t回合数减少=> {0}\n", effect.RoundNumReduce);
    if (effect.ProbabilityOfContinuousTrigger != 0)
        text += TextFormat::Format("\t\t连续触发概率增加=> {0}\n", effect.ProbabilityOfContinuousTrigger);
    if (effect.EmissionBulletAdditional != 0) text += TextFormat::Format("\t\t额外射出子弹数=> {0}\n", effect.EmissionBulletAdditional);
    if (effect.ChangeIdentityTargetIDType != 0) {
        text += TextFormat::Format("\t\t变身目标ID类型=> {0}\t ID: {1}\n", effect.ChangeIdentityTargetIDType,
                                   effect.ChangeIdentityTargetID);
    }
    if (!effect.InvalidateTheEffectIdList.empty()) {
        text += "\t\t指定的多个效果ID不生效=> ";
        for (int id : effect.InvalidateTheEffectIdList) text += TextFormat::ToText(id) + " | ";
        text += "\n";
    }
    text += "\tBuff详情:\n";
    int number = 0;
    for (const std::unique_ptr<BaseBuff>& buff : rune.Buffs()) {
        // Numbering starts at 0 because number is incremented after use: two buffs are listed as 0
        // and 1, in the order in which the rune holds them.
        text += TextFormat::Format("\t\t{0}.{1}\n", number++, buff->ClassName());
        text += BuffSourceLine(*buff) + "\n";
    }
    return text;
}

void PrintRuneReport() {
    // The header goes out before the platform is looked up, so it appears even when there is
    // nothing to report. It uses the error style to stand apart from the blocks below.
    DebugConsole::Error(kReportHeader);
    RunePlatform* platform = Platform();
    if (!platform) return;
    bool warningStyle = false;
    for (const std::shared_ptr<BaseRune>& rune : platform->OwnedRuneView()) {
        if (rune->Buffs().empty()) continue;
        const std::string block = RuneBlock(*rune);
        if (warningStyle) DebugConsole::Warning(block);
        else DebugConsole::Print(block);
        // Flips only after a block has been printed. Runes without buffs are skipped above, so
        // neighbouring blocks in the output always differ in style.
        warningStyle = !warningStyle;
    }
}

// ---- 触发回合开始前效果 -------------------------------------------------------------------------------

void TriggerRoundBegin(const engine::Weak<BattleManager>& battle) {
    BattleManager* manager = Live(battle);
    // Live() has already warned if the battle is gone. HasIns() is asked first so that Ins() is
    // called only when an executor exists, and a missing executor ends the command silently.
    EffectExecutor* executor = manager && EffectExecutor::HasIns() ? EffectExecutor::Ins() : nullptr;
    if (!executor) return;
    const std::vector<std::shared_ptr<BaseProps>> held = manager->PropsList();
    // Follows the order of BattleManager::BroadcastTrigger(): items queue their effects and these
    // are executed before the runes queue theirs. Merging the two passes would let
    // SortAndExecute() sort item and rune effects together.
    for (const std::shared_ptr<BaseProps>& props : held) props->OnBeginRoleRound();
    executor->SortAndExecute();
    if (RunePlatform* platform = RunePlatform::Current()) {
        for (const std::shared_ptr<BaseRune>& rune : platform->OwnedRune()) rune->OnBeginRoleRound();
    }
    executor->SortAndExecute();
}

// ---- 打印被增加权重 -------------------------------------------------------------------------------

void PrintWeightReport() {
    // Needs neither a battle nor a platform, since the additions come from static randomizer data.
    // The text is built whole and printed as one entry.
    std::string text(kReportHeader);
    for (const auto& [runeId, addition] : GameRandomizerData::RuneWeightAdditionDic())
        text += TextFormat::Format("\n{0}: \t{1}", RuneNameOf(runeId), addition);
    DebugConsole::Print(text);
}

// ---- 尝试手机振动 --------------------------------------------------------------------------------

void TryVibrate(const CommandArgValues& values) {
    const std::optional<int> milliseconds = Command::ReadInt(values, 1);
    const std::optional<int> amplitude = milliseconds ? Command::ReadInt(values, 2) : std::nullopt;
    if (!amplitude) return;
    // The typed amplitude is a percentage: 50 becomes 0.5. Dividing by 100.0f keeps the fraction,
    // which an integer division would drop.
    VibratorUtil::Vibrate(*milliseconds, static_cast<float>(*amplitude) / 100.0f);
}

}  // namespace

void Register(BattleManager& battle) {
    // The console keeps the callbacks after this call returns, so they capture a weak reference by
    // value; a captured BattleManager& could dangle once the battle is destroyed.
    const engine::Weak<BattleManager> bound(&battle);

    CommandArg removeAll(10, "删除所有符文", CommandArgType::Button);
    // The callback has to be attached before removeAll is moved into the argument list below.
    removeAll.AddButtonCallback(RemoveAllRunes);
    DebugConsole::AddCommand(Command("删除符文", RemoveRuneAt,
                                     {CommandArg(1, "X坐标", CommandArgType::InputField), CommandArg(2, "Y坐标", CommandArgType::InputField),
                                      std::move(removeAll)}));
    DebugConsole::AddCommand(Command(
        "增加一个符文", [bound](const CommandArgValues& values) { AddRune(bound, values); },
        {CommandArg(1, "符文ID", CommandArgType::InputField)}));
    DebugConsole::AddCommand(Command(
        "增加一个道具", [bound](const CommandArgValues& values) { AddProps(bound, values); },
        {CommandArg(1, "道具ID", CommandArgType::InputField)}));
    DebugConsole::AddCommand(Command("删除所有道具", [bound] { SpendAllProps(bound); }, true));
    DebugConsole::AddCommand(Command("打印符文信息", PrintRuneReport, false));
    DebugConsole::AddCommand(Command("触发回合开始前效果", [bound] { TriggerRoundBegin(bound); }, true));
    DebugConsole::AddCommand(Command("打印被增加权重", PrintWeightReport, false));
    DebugConsole::AddCommand(Command("尝试手机振动", TryVibrate,
                                     {CommandArg(1, "时间(毫秒)", CommandArgType::InputField),
                                      CommandArg(2, "振动幅度(0-100)", CommandArgType::InputField)}));
}

}  // namespace BattleDebugCommands
