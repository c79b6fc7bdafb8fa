/*
 * Turns one named game switch on or off, then lets the base Execute take the mask down. The base
 * call comes last, so the switch is already set when an Immediate step moves the flow on.
 */
#include "guide/steps/ChangedDataStep.h"

#include <string>

#include "core/battle/BattleManager.h"
#include "core/rune/GameRandomizerData.h"
#include "framework/common/Logger.h"

void ChangedDataStep::Execute() {
    const auto self = shared_from_this();
    const std::string name = Data().argStringList().empty() ? std::string() : Data().argStringList()[0];
    // Just the value 1 means on; 0, 2 or a missing argument means off.
    const bool on = !Data().argList().empty() && Data().argList()[0] == 1;
    if (name == "OnlyRandomHasEffectRune") {
        GameRandomizerData::SetOnlyRandomHasEffectRune(on);
    } else if (name == "CantRandomCanUsedRune") {
        GameRandomizerData::SetCantRandomCanUsedRune(on);
    } else if (name == "CantRandomCanMergeRune") {
        GameRandomizerData::SetCantRandomCanMergeRune(on);
    } else if (name == "BattleStatePause") {
        // Outside a battle there is no state to hold.
        if (BattleManager::HasIns()) BattleManager::Ins()->SetStatePause(on);
    } else {
        Logger::Error("参数超出范围: m_argStringList[0] = " + name);
    }
    BaseStep::Execute();
}
