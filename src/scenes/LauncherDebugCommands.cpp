/*
 * Adds two commands to the debug console, one that hides its open button for a while and one that
 * starts a battle without a save. Register creates the console window first and then adds the
 * commands, whose handlers run when the player picks them.
 */
#include "scenes/LauncherDebugCommands.h"

#include <memory>
#include <optional>

#include "debug/Command.h"
#include "debug/DebugConsole.h"
#include "debug/DebugConsoleWindow.h"
#include "framework/common/Logger.h"
#include "framework/scene/BattleSceneCtrlContext.h"
#include "framework/scene/SceneMagr.h"
#include "framework/timer/Timer.h"

namespace LauncherDebugCommands {
namespace {

using Orvel::Command;
using Orvel::CommandArg;
using Orvel::CommandArgType;
using Orvel::CommandArgValues;

// Ties the input field declared in Register to the value HideOpenButton reads, so both must use
// the same id.
constexpr std::uint16_t kHideSecondsArg = 1;

void HideOpenButton(const CommandArgValues& values) {
    const std::optional<int> seconds = Command::ReadInt(values, kHideSecondsArg);
    if (!seconds) return;
    if (*seconds < 0) {
        Logger::ErrorFormat("隐藏时间不能为负数: {0}", *seconds);
        return;
    }
    // The timer is secured before the button is hidden: without one, nothing would bring the
    // button back.
    GameTimer::TimeHandle* handle = GameTimer::Timer::HasIns() ? GameTimer::Timer::Get() : nullptr;
    if (!handle) return;
    DebugConsole::OpenBtnHide();
    handle->onEnd.Attach([](GameTimer::TimeHandle&, bool) { DebugConsole::OpenBtnShow(); });
    handle->Start(static_cast<float>(*seconds));
    // Counts real seconds, so a paused or slowed game does not delay the button's return.
    handle->useTimeScale = false;
    DebugConsole::CloseWindow();
}

void EnterBattleWithoutArchive() {
    if (SceneMagr* scenes = SceneMagr::Ins()) scenes->LoadScene(std::make_shared<BattleSceneCtrlContext>());
}

}  // namespace

void Register() {
    Orvel::DebugConsoleWindow::Ins();
    DebugConsole::AddCommand(Command("隐藏调试按钮", HideOpenButton, {CommandArg(kHideSecondsArg, "隐藏时间(整数秒)", CommandArgType::InputField)}));
    DebugConsole::AddCommand(Command("不读档进入游戏", EnterBattleWithoutArchive, true));
}

}  // namespace LauncherDebugCommands
