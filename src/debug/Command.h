#pragma once
// Command: one entry of the debug console's command list. A plain command runs one action when
// its title is tapped; an argument command opens its argument panel (the controls of its
// CommandArgs) below the title instead. The title is the command's key: registering another
// command with the same title replaces it (DebugConsole::AddCommand).
// Plain value type, no UI: the battle and the launcher build commands without seeing the window.
//
//     DebugConsole::AddCommand(Command("打印符文信息", [] { PrintRunes(); }, false));
//     DebugConsole::AddCommand(Command("增加一个符文", [](const CommandArgValues& values) { … },
//                                      {CommandArg(1, "符文ID", CommandArgType::InputField)}));

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/CommandArg.h"

namespace Orvel {

class Command {
public:
    // The id and label of the send button an argument command gets from the second constructor.
    static constexpr std::uint16_t kExecutionId = 65535;
    static constexpr std::string_view kExecutionLabel = "Execution";

    // A plain command; with closeWindow the console window closes after onClick has run.
    Command(std::string title, std::function<void()> onClick, bool closeWindow);
    // An argument command: `args`, then a SendButton (kExecutionId, "Execution") that calls
    // completeCallback with the values. A given argument with id kExecutionId is warned about
    // ("简单带参命令构造中，参数id不可为65535") and still added.
    Command(std::string title, std::function<void(const CommandArgValues&)> completeCallback, std::vector<CommandArg> args);
    // An argument command with exactly `args`; without a SendButton among them the console warns
    // "带参命令:<title>,没有Execution按钮".
    Command(std::string title, std::vector<CommandArg> args);

    const std::string& Title() const { return _title; }
    bool IsArgCommand() const { return _args.has_value(); }
    // The action of a plain command (empty for an argument command).
    const std::function<void()>& OnClick() const { return _onClick; }
    // The arguments of an argument command (empty for a plain command).
    const std::vector<CommandArg>& Args() const;
    bool HasSendButton() const;

    // Reads the value of argument `id` as a decimal int (surrounding spaces allowed). A missing
    // value or any other text logs "命令参数<id>不是十进制整数: <text>" and answers nothing:
    // the command then changes nothing.
    static std::optional<int> ReadInt(const CommandArgValues& values, std::uint16_t id);

private:
    std::string _title;
    std::function<void()> _onClick;
    std::optional<std::vector<CommandArg>> _args;
};

}  // namespace Orvel
