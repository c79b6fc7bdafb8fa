/*
 * Builds the console window from its template and joins the static DebugConsole to the widgets on
 * screen. Ins creates the window when there is none; Awake finds the widgets and attaches the
 * object as sink and window, and OnDestroy detaches it. Entries arrive through Print and go on to
 * the output panes and the floating button. InitContent draws the command list as title entries
 * whose markers hold command indexes, and OnTitleClick uses the marker to run a command or open
 * its argument menu.
 */
#include "debug/DebugConsoleWindow.h"

#include <utility>

#include "config/GameConfig.h"
#include "debug/CommandMenu.h"
#include "debug/CommandMsa.h"
#include "debug/DebugButton.h"
#include "debug/DebugConsole.h"
#include "debug/DebugConsoleComponents.h"
#include "debug/DebugConsoleSetting.h"
#include "debug/DebugOutput.h"
#include "debug/DebugOutputTagCtrl.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/common/LogMirror.h"
#include "framework/common/Logger.h"

namespace Orvel {
namespace {

template <class T>
T* Widget(engine::Node& root, const char* path) {
    engine::Node* node = root.Find(path);
    T* widget = node ? node->GetComponent<T>() : nullptr;
    if (!widget) Logger::Error(std::string("调试控制台缺少控件: ") + root.Path() + "/" + path);
    return widget;
}

// The -1 for an entry without a marker is never a valid command index, and OnTitleClick rejects
// it.
int MarkOf(const engine::Node& entry) {
    const CommandMsa* marker = entry.GetComponent<CommandMsa>();
    return marker ? marker->index : -1;
}

}  // namespace

// Returns the live window or builds one, and null on failure. Awake, not this method, sets
// _instance, so the instance is known only once the component has woken.
DebugConsoleWindow* DebugConsoleWindow::Ins() {
    if (_instance) return _instance;
    std::string error;
    engine::Node* root = engine::Templates::Instantiate(kTemplate, nullptr, &error);
    DebugConsoleWindow* window = root ? root->GetComponent<DebugConsoleWindow>() : nullptr;
    if (!window) {
        Logger::Error(root ? std::string("调试控制台模板缺少DebugConsoleWindow组件: ") + kTemplate : "调试控制台无法创建: " + error);
        // Without the component the new node tree is of no use, so it is destroyed before null is
        // returned.
        if (root) engine::Node::Destroy(*root);
        return nullptr;
    }
    // Added when the window is built, so help comes after the commands registered earlier. A
    // rebuilt window replaces the old help entry instead of adding a second.
    DebugConsole::AddCommand(Command(std::string(kHelpTitle), [] { DebugConsole::Print(kHelpText); }, false));
    return window;
}

DebugConsoleWindow* DebugConsoleWindow::Open() {
    DebugConsoleWindow* window = Ins();
    if (window) window->OpenWindow();
    return window;
}

void DebugConsoleWindow::Awake() {
    engine::Node& root = GetNode();
    if (engine::Canvas* canvas = root.GetComponent<engine::Canvas>()) canvas->sortingOrder = kSortingOrder;
    _window = root.Find(DebugButton::kWindowName);
    _openBtn = Widget<DebugButton>(root, "OpenButton");
    _outputTagCtrl = Widget<DebugOutputTagCtrl>(root, DebugButton::kWindowName);
    _commandContent = root.Find("Root/Commands/Viewport/Content");
    _menu = Widget<CommandMenu>(root, "Root/Commands/Viewport/Content/Menu");
    _settingPanel = root.Find("Root/Setting");
    if (!_window || !_commandContent || !_settingPanel) Logger::Error("调试控制台模板不完整: " + root.Path());
    if (engine::Button* close = Widget<engine::Button>(root, "Root/Tools/Close")) close->onClick.AddListener([this] { CloseWindow(); });
    if (engine::Button* clear = Widget<engine::Button>(root, "Root/Tools/Clear")) {
        clear->onClick.AddListener([this] {
            // The pane is looked up at each click, so the button clears whichever pane is current
            // then.
            if (DebugOutput* pane = _outputTagCtrl ? _outputTagCtrl->CurrentPane() : nullptr) pane->Clear();
        });
    }
    if (engine::Button* setting = Widget<engine::Button>(root, "Root/Tools/Setting")) {
        setting->onClick.AddListener([this] {
            if (engine::Node* panel = _settingPanel.Get()) panel->SetActive(!panel->ActiveSelf());
        });
    }
    // Mirrored log lines come straight to Print, without passing through DebugConsole::Output.
    if (LogMirror* mirror = root.GetComponent<LogMirror>()) mirror->SetSink(this);

    if (engine::Node* window = _window.Get()) window->SetActive(false);
    if (DebugButton* button = _openBtn.Get()) button->GetNode().SetActive(GameConfig::Ins().DebugConsole());
    _instance = this;
    DebugConsole::SetSink(this);
    DebugConsole::SetWindow(this);
    // Commands may have been registered before the window existed, so the list is drawn once here,
    // after the content node is found.
    InitContent();
}

void DebugConsoleWindow::OnDestroy() {
    if (LogMirror* mirror = GetNode().GetComponent<LogMirror>()) mirror->SetSink(nullptr);
    // Each attachment is cleared only if it is still this object, so a sink or window set later by
    // someone else stays in place.
    if (DebugConsole::Sink() == this) DebugConsole::SetSink(nullptr);
    if (DebugConsole::Window() == this) DebugConsole::SetWindow(nullptr);
    if (_instance == this) _instance = nullptr;
}

void DebugConsoleWindow::Print(std::string_view channel, std::span<std::string> texts) {
    if (DebugOutputTagCtrl* ctrl = _outputTagCtrl.Get()) ctrl->Output(channel, texts);
    if (DebugButton* button = _openBtn.Get()) button->SignalNewMessage();
}

void DebugConsoleWindow::OpenWindow() {
    // This path does not go through DebugButton::Toggle, so the pulse has to be ended here too.
    if (DebugButton* button = _openBtn.Get()) button->StopPulse();
    if (engine::Node* window = _window.Get()) window->SetActive(true);
}

void DebugConsoleWindow::CloseWindow() {
    if (engine::Node* window = _window.Get()) window->SetActive(false);
}

void DebugConsoleWindow::OpenBtnShow() {
    if (DebugButton* button = _openBtn.Get()) button->GetNode().SetActive(true);
}

void DebugConsoleWindow::OpenBtnHide() {
    if (DebugButton* button = _openBtn.Get()) {
        // Stopped before hiding, so the button is at scale 1 when it is shown again.
        button->StopPulse();
        button->GetNode().SetActive(false);
    }
}

bool DebugConsoleWindow::IsOpen() const {
    const engine::Node* window = _window.Get();
    return window && window->ActiveSelf();
}

engine::Node* DebugConsoleWindow::TitleEntry(int index) const {
    engine::Node* content = _commandContent.Get();
    if (!content) return nullptr;
    for (int i = 0; i < content->ChildCount(); ++i) {
        engine::Node& entry = content->Child(i);
        // Hidden spare entries keep their old index, so only an active entry counts as a match.
        if (entry.ActiveSelf() && MarkOf(entry) == index) return &entry;
    }
    return nullptr;
}

void DebugConsoleWindow::InitContent() {
    engine::Node* content = _commandContent.Get();
    if (!content) return;
    const std::vector<Command>& commands = DebugConsole::Commands();
    const int count = static_cast<int>(commands.size());
    // Expects a marker on the entry; both callers make sure of one first.
    auto show = [&commands](engine::Node& entry, int index) {
        entry.GetComponent<CommandMsa>()->index = index;
        const Command& command = commands[index];
        Label(entry, std::string(command.IsArgCommand() ? kArgTitlePrefix : kPlainTitlePrefix) + command.Title());
        entry.SetActive(true);
    };
    // Existing entries are reused before new ones are made. With 3 entries and 5 commands, the
    // entries take indexes 0 to 2 and the second loop creates 3 and 4. With 5 entries and 3
    // commands, two are hidden but still counted, so marked ends at 5 and nothing is created.
    int marked = 0;
    for (int i = 0; i < content->ChildCount(); ++i) {
        engine::Node& entry = content->Child(i);
        // A child without a marker, or one already destroyed, is no title to reuse: it is hidden
        // and not counted. The argument menu lies under this node too and, as long as it has no
        // marker, is closed by each refresh.
        if (!entry.GetComponent<CommandMsa>() || entry.IsDestroyed()) {
            entry.SetActive(false);
            continue;
        }
        if (marked < count) show(entry, marked);
        else entry.SetActive(false);
        ++marked;
    }
    for (int index = marked; index < count; ++index) {
        std::string error;
        engine::Node* entry = engine::Templates::Instantiate(commandTitleBtn, content, &error);
        engine::Button* button = entry ? entry->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            Logger::Error("调试控制台无法创建命令标题: " + error);
            if (entry) engine::Node::Destroy(*entry);
            return;
        }
        if (!entry->GetComponent<CommandMsa>()) entry->AddComponent<CommandMsa>();
        show(*entry, index);
        // Added once, when the entry is made. The handler reads the marker at the click, so an
        // entry reused for another command needs no new listener.
        button->onClick.AddListener([this, entry] { OnTitleClick(*entry); });
    }
}

void DebugConsoleWindow::OnTitleClick(const engine::Node& entry) {
    const std::vector<Command>& commands = DebugConsole::Commands();
    const int index = MarkOf(entry);
    if (index < 0 || index >= static_cast<int>(commands.size())) return;
    // A copy: the command may register commands (replacing itself) while it runs.
    const Command command = commands[index];
    if (!command.IsArgCommand()) {
        if (command.OnClick()) command.OnClick()();
        return;
    }
    CommandMenu* menu = _menu.Get();
    if (!menu) return;
    menu->Init(command);
    engine::Node& panel = menu->GetNode();
    const int title = entry.SiblingIndex();
    // Taking the panel out shifts the siblings behind it down by one. With the panel at 1 and the
    // title at 4, the title drops to 3 and the panel goes to 4. With the panel at 6, the title
    // stays at 4 and the panel goes to 5. Either way it lands directly below the title.
    panel.SetSiblingIndex(panel.SiblingIndex() < title ? title : title + 1);
    panel.SetActive(true);
}

void DebugConsoleWindow::Label(engine::Node& entry, const std::string& text) {
    if (engine::Text* label = entry.GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

}  // namespace Orvel
