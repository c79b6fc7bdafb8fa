#pragma once
// CommandArg: one argument of a debug console command — the control shown for it in the
// command's argument panel. Its id (unique within the command) also orders the controls in the
// panel and keys its value in the map handed to the command. A Button carries its own callback,
// the SendButton the callback that receives every value; the other kinds carry none.
// Plain value type, no UI: the battle and the launcher build commands without seeing the window.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "debug/CommandArgType.h"

namespace Orvel {

// Argument id → the text of its control ("true" / "false" for a Choice).
using CommandArgValues = std::map<std::uint16_t, std::string>;

class CommandArg {
public:
    using ButtonCallback = std::function<void()>;
    using SendCallback = std::function<void(const CommandArgValues&)>;

    CommandArg(std::uint16_t id, std::string desplayMsa, CommandArgType argType);

    std::uint16_t id;
    std::string desplayMsa;
    CommandArgType argType;

    // Only a Button takes a button callback and only a SendButton a send callback; any other
    // kind logs "命令参数为: <kind>，注册事件失败。" and answers false (nothing is stored).
    bool AddButtonCallback(ButtonCallback callback);
    bool AddSendCallback(SendCallback callback);

    const ButtonCallback& OnButton() const { return _buttonCallback; }
    const SendCallback& OnSend() const { return _sendCallback; }

private:
    bool Refuse() const;

    ButtonCallback _buttonCallback;
    SendCallback _sendCallback;
};

}  // namespace Orvel
