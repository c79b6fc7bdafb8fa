#pragma once
// The kinds of argument an argument command of the debug console offers; the values are fixed.

#include <string_view>

namespace Orvel {

enum class CommandArgType {
    Button = 0,      // a button that runs its own callback
    SendButton = 1,  // the button that hands the collected values to the command
    Choice = 2,      // an on/off toggle ("true" / "false")
    InputField = 3,  // a text field; its label is shown as the placeholder
};

// "Button", "SendButton", "Choice", "InputField" (a value outside the set: its number).
std::string_view CommandArgTypeName(CommandArgType type);

}  // namespace Orvel
