#pragma once
// CommandMenu: the argument panel of the debug console — the controls of one argument command,
// shown directly below its title. A component on the panel; it keeps pools of toggles, text
// fields and buttons made from their templates and reused from command to command, and the one
// send button of the panel (its child "SendButton").
//
// Init(command): every control in use goes back to its pool; then per argument, in order, a
// control is taken (made when the pool is empty), marked with the argument's id (CommandMsa) and
// set up — Button: labelled, runs the argument's callback; SendButton: the send button, which
// collects the values and hands them to the argument's send callback; Choice: a toggle, off,
// labelled; InputField: an empty field with the label as placeholder. The controls are ordered by
// argument id. Idle controls are hidden, and so is the send button when the command has none.

#include <string>
#include <vector>

#include "debug/Command.h"
#include "engine/core/Weak.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
class InputField;
class Toggle;
}  // namespace engine

namespace Orvel {

class CommandMenu : public engine::Component {
public:
    static constexpr const char* kButtonTemplate = "DebugConsole/ArgButton";
    static constexpr const char* kToggleTemplate = "DebugConsole/ArgToggle";
    static constexpr const char* kInputTemplate = "DebugConsole/ArgInput";

    void Init(const Command& command);
    // Argument id → "true" / "false" for each toggle in use, the text of each field in use.
    CommandArgValues CollectValues() const;

    // The control in use for argument `id` (the send button for a SendButton), or null.
    engine::Node* Control(std::uint16_t id) const;
    engine::Node* SendButton() const { return _sendButton.Get(); }

protected:
    void Awake() override;

private:
    struct Pool {
        const char* templatePath;
        std::vector<engine::Weak<engine::Node>> idle;
        std::vector<engine::Weak<engine::Node>> used;
    };

    engine::Node* Take(Pool& pool);
    static void Release(Pool& pool);
    static void Mark(engine::Node& control, std::uint16_t id);
    static void Label(engine::Node& control, const std::string& text);
    void Order();

    Pool _toggles{kToggleTemplate, {}, {}};
    Pool _fields{kInputTemplate, {}, {}};
    Pool _buttons{kButtonTemplate, {}, {}};
    engine::Weak<engine::Node> _sendButton;
};

}  // namespace Orvel
