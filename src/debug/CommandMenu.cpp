/*
 * Fills the argument panel of the debug console for one command at a time. Init returns the
 * previous command's controls to their pools, takes or creates one control per argument, marks it
 * with the argument id and sorts the panel by id. The send button is a single fixed node that is
 * shown or hidden instead of pooled. When it is pressed, the toggles and fields in use are read
 * back under their marks and handed to the command's callback.
 */
#include "debug/CommandMenu.h"

#include <algorithm>

#include "debug/CommandMsa.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/common/Logger.h"

namespace Orvel {
namespace {

constexpr const char* kSendButtonPath = "SendButton";
constexpr const char* kLabelPath = "Label";

// The fallback -1 equals no argument id, since ids are unsigned and the comparison in Control is
// made in int.
int MarkOf(const engine::Node& control) {
    const CommandMsa* marker = control.GetComponent<CommandMsa>();
    return marker ? marker->index : -1;
}

}  // namespace

void CommandMenu::Awake() {
    // Has to run before Init, which takes the send button from this handle and otherwise shows
    // none.
    _sendButton = GetNode().Find(kSendButtonPath);
    if (!_sendButton || !_sendButton->GetComponent<engine::Button>())
        Logger::Error("调试控制台参数面板缺少发送按钮: " + GetNode().Path() + "/" + kSendButtonPath);
}

void CommandMenu::Init(const Command& command) {
    // Releasing all three pools before the loop lets the new command reuse the controls of the
    // previous one.
    Release(_toggles);
    Release(_fields);
    Release(_buttons);
    bool hasSend = false;
    for (const CommandArg& arg : command.Args()) {
        switch (arg.argType) {
            case CommandArgType::Button: {
                engine::Node* control = Take(_buttons);
                engine::Button* button = control ? control->GetComponent<engine::Button>() : nullptr;
                // This break leaves only the switch, so the remaining arguments still get their
                // controls.
                if (!button) break;
                Mark(*control, arg.id);
                Label(*control, arg.desplayMsa);
                // A reused button still carries the listener of its earlier argument; without the
                // removal one tap would run both callbacks.
                button->onClick.RemoveAllListeners();
                // The listener holds its own copy of the callback, so it does not depend on
                // `command` outliving this call.
                button->onClick.AddListener([callback = arg.OnButton()] {
                    if (callback) callback();
                });
                break;
            }
            case CommandArgType::SendButton: {
                engine::Node* control = _sendButton.Get();
                engine::Button* button = control ? control->GetComponent<engine::Button>() : nullptr;
                if (!button) break;
                hasSend = true;
                Mark(*control, arg.id);
                Label(*control, arg.desplayMsa);
                button->onClick.RemoveAllListeners();
                // Values are collected at the moment of the press, not here, so the callback sees
                // what was entered after the panel was built.
                button->onClick.AddListener([this, callback = arg.OnSend()] {
                    if (callback) callback(CollectValues());
                });
                break;
            }
            case CommandArgType::Choice: {
                engine::Node* control = Take(_toggles);
                engine::Toggle* toggle = control ? control->GetComponent<engine::Toggle>() : nullptr;
                if (!toggle) break;
                Mark(*control, arg.id);
                Label(*control, arg.desplayMsa);
                // A reused toggle may still be on from its last command; the reset must not fire
                // its change listeners.
                toggle->SetIsOnWithoutNotify(false);
                break;
            }
            case CommandArgType::InputField: {
                engine::Node* control = Take(_fields);
                engine::InputField* field = control ? control->GetComponent<engine::InputField>() : nullptr;
                if (!field) break;
                Mark(*control, arg.id);
                field->SetTextWithoutNotify("");
                if (auto* placeholder = dynamic_cast<engine::Text*>(field->Placeholder())) placeholder->SetText(arg.desplayMsa);
                break;
            }
        }
    }
    // A command without a send argument hides the button but leaves its old mark and listener in
    // place, which is why Control and Order also test that it is active.
    if (engine::Node* send = _sendButton.Get()) send->SetActive(hasSend);
    Order();
}

// Buttons contribute no value. If two controls share an id, the one read later wins, and fields
// are read after toggles.
CommandArgValues CommandMenu::CollectValues() const {
    CommandArgValues values;
    for (const engine::Weak<engine::Node>& control : _toggles.used) {
        engine::Node* node = control.Get();
        if (engine::Toggle* toggle = node ? node->GetComponent<engine::Toggle>() : nullptr)
            values[static_cast<std::uint16_t>(MarkOf(*node))] = toggle->IsOn() ? "true" : "false";
    }
    for (const engine::Weak<engine::Node>& control : _fields.used) {
        engine::Node* node = control.Get();
        if (engine::InputField* field = node ? node->GetComponent<engine::InputField>() : nullptr)
            values[static_cast<std::uint16_t>(MarkOf(*node))] = field->GetText();
    }
    return values;
}

engine::Node* CommandMenu::Control(std::uint16_t id) const {
    for (const Pool* pool : {&_toggles, &_fields, &_buttons}) {
        for (const engine::Weak<engine::Node>& control : pool->used) {
            if (engine::Node* node = control.Get(); node && MarkOf(*node) == id) return node;
        }
    }
    engine::Node* send = _sendButton.Get();
    // The active test keeps a hidden send button from being found by the id an earlier command
    // gave it.
    return send && send->ActiveSelf() && MarkOf(*send) == id ? send : nullptr;
}

// Prefers the most recently released control and instantiates the pool's template under this node
// only when no idle one is left. Null means the template could not be created, so callers test the
// result.
engine::Node* CommandMenu::Take(Pool& pool) {
    while (!pool.idle.empty()) {
        engine::Weak<engine::Node> control = pool.idle.back();
        pool.idle.pop_back();
        // The pools hold weak handles, so a control destroyed in the meantime reads as null; it is
        // dropped here and the next idle one is tried.
        if (engine::Node* node = control.Get()) {
            node->SetActive(true);
            pool.used.push_back(control);
            return node;
        }
    }
    std::string error;
    engine::Node* node = engine::Templates::Instantiate(pool.templatePath, &GetNode(), &error);
    if (!node) {
        Logger::Error("调试控制台无法创建参数控件: " + error);
        return nullptr;
    }
    if (!node->GetComponent<CommandMsa>()) node->AddComponent<CommandMsa>();
    pool.used.emplace_back(node);
    return node;
}

// Controls are deactivated and kept for Take to hand out again. Dead handles move to the idle list
// too, and Take discards them.
void CommandMenu::Release(Pool& pool) {
    for (const engine::Weak<engine::Node>& control : pool.used) {
        if (engine::Node* node = control.Get()) node->SetActive(false);
        pool.idle.push_back(control);
    }
    pool.used.clear();
}

void CommandMenu::Mark(engine::Node& control, std::uint16_t id) {
    CommandMsa* marker = control.GetComponent<CommandMsa>();
    if (!marker) marker = &control.AddComponent<CommandMsa>();
    marker->index = id;
}

void CommandMenu::Label(engine::Node& control, const std::string& text) {
    engine::Node* label = control.Find(kLabelPath);
    if (engine::Text* component = label ? label->GetComponent<engine::Text>() : nullptr) component->SetText(text);
}

void CommandMenu::Order() {
    std::vector<engine::Node*> controls;
    for (const Pool* pool : {&_toggles, &_fields, &_buttons}) {
        for (const engine::Weak<engine::Node>& control : pool->used) {
            if (engine::Node* node = control.Get()) controls.push_back(node);
        }
    }
    if (engine::Node* send = _sendButton.Get(); send && send->ActiveSelf()) controls.push_back(send);
    // Equal ids keep the order of gathering: toggles, fields, buttons, then the send button. The
    // id 65535 of an automatically added send button is the largest possible, which puts it at the
    // end.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const engine::Node* a, const engine::Node* b) { return MarkOf(*a) < MarkOf(*b); });
    // Moving each control to the end in ascending order leaves them sorted: marks 3, 65535 and 1
    // are moved as 1, 3, 65535 and end up in that sequence, behind any sibling not gathered here.
    for (engine::Node* control : controls) control->SetAsLastSibling();
}

}  // namespace Orvel
