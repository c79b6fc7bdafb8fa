/*
 * Stores one argument's description and guards its callbacks: a callback is kept only when the
 * argument's kind matches, otherwise the attempt is logged and the argument stays as it was.
 */
#include "debug/CommandArg.h"

#include <utility>

#include "framework/common/Logger.h"

namespace Orvel {

CommandArg::CommandArg(std::uint16_t id, std::string desplayMsa, CommandArgType argType)
    : id(id), desplayMsa(std::move(desplayMsa)), argType(argType) {}

bool CommandArg::AddButtonCallback(ButtonCallback callback) {
    if (argType != CommandArgType::Button) return Refuse();
    _buttonCallback = std::move(callback);
    return true;
}

bool CommandArg::AddSendCallback(SendCallback callback) {
    if (argType != CommandArgType::SendButton) return Refuse();
    _sendCallback = std::move(callback);
    return true;
}

// Always answers false, so the setters can return its result directly.
bool CommandArg::Refuse() const {
    Logger::ErrorFormat("命令参数为: {0}，注册事件失败。", CommandArgTypeName(argType));
    return false;
}

}  // namespace Orvel
