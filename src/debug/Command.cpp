/*
 * Builds the entries of the debug console and parses the numbers typed for them. Whether `_args`
 * is set separates the two kinds of command: the plain constructor leaves it unset, the other two
 * fill it even when the list is empty. Problems found while building only produce a console
 * warning, so the command still exists afterwards.
 */
#include "debug/Command.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "debug/DebugConsole.h"
#include "framework/common/Logger.h"

namespace Orvel {

Command::Command(std::string title, std::function<void()> onClick, bool closeWindow) : _title(std::move(title)) {
    if (closeWindow) {
        // The close is wrapped into the stored action, so whoever runs OnClick needs no flag; an
        // empty action still closes the window.
        _onClick = [onClick = std::move(onClick)] {
            if (onClick) onClick();
            DebugConsole::CloseWindow();
        };
    } else {
        _onClick = std::move(onClick);
    }
}

Command::Command(std::string title, std::function<void(const CommandArgValues&)> completeCallback, std::vector<CommandArg> args)
    : _title(std::move(title)), _args(std::move(args)) {
    for (const CommandArg& arg : *_args) {
        if (arg.id == kExecutionId) DebugConsole::Warning("简单带参命令构造中，参数id不可为" + std::to_string(kExecutionId));
    }
    CommandArg send(kExecutionId, std::string(kExecutionLabel), CommandArgType::SendButton);
    send.AddSendCallback(std::move(completeCallback));
    _args->push_back(std::move(send));
}

Command::Command(std::string title, std::vector<CommandArg> args) : _title(std::move(title)), _args(std::move(args)) {
    if (!HasSendButton()) DebugConsole::Warning("带参命令:" + _title + ",没有Execution按钮");
}

const std::vector<CommandArg>& Command::Args() const {
    // A plain command has no list to refer to, so the returned reference needs an empty one that
    // outlives the call.
    static const std::vector<CommandArg> none;
    return _args ? *_args : none;
}

bool Command::HasSendButton() const {
    const std::vector<CommandArg>& args = Args();
    return std::any_of(args.begin(), args.end(), [](const CommandArg& arg) { return arg.argType == CommandArgType::SendButton; });
}

std::optional<int> Command::ReadInt(const CommandArgValues& values, std::uint16_t id) {
    const auto found = values.find(id);
    const std::string text = found != values.end() ? found->second : std::string();
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    // std::from_chars accepts a minus but no plus, so one leading plus is dropped: "+5" reads as
    // 5. "+-5" keeps its plus and is rejected.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [rest, error] = std::from_chars(digits.data(), end, value);
    // Comparing `rest` with the end rejects trailing text such as "12a"; a number too large for
    // int comes back as an error code.
    if (digits.empty() || error != std::errc() || rest != end) {
        Logger::ErrorFormat("命令参数{0}不是十进制整数: {1}", id, text);
        return std::nullopt;
    }
    return value;
}

}  // namespace Orvel
