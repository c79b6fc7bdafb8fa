/*
 * Turns an argument kind into its enumerator's spelling, which CommandArg uses to name the kind in
 * its refusal log.
 */
#include "debug/CommandArgType.h"

namespace Orvel {

std::string_view CommandArgTypeName(CommandArgType type) {
    switch (type) {
        case CommandArgType::Button: return "Button";
        case CommandArgType::SendButton: return "SendButton";
        case CommandArgType::Choice: return "Choice";
        case CommandArgType::InputField: return "InputField";
    }
    return "?";
}

}  // namespace Orvel
