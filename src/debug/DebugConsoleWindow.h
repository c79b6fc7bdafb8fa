#pragma once
// DebugConsoleWindow: the debug console's window — the floating open button, the output panes
// with their tag buttons, the command list with its argument panel and the settings panel. One
// per program: made on first use from the template "DebugConsole/DebugConsole" as a root of its
// own, so it stays across scene changes and above every view (its canvas sorts last). While it
// exists it is DebugConsole's sink and window, and its LogMirror copies the platform log into it.
//
// Made closed; the open button is shown only when GameConfig::debugConsole is on. The command
// list shows DebugConsole::Commands(); a tap on a title runs a plain command, or opens an argument
// command's panel directly below the title. The window registers the plain command "Help".
//
// Widgets by path (below the root): "OpenButton" (DebugButton), "Root" (the window, with the
// DebugOutputTagCtrl; the panes under "Root/Output"), "Root/Commands/Viewport/Content" (title
// entries and, among them, the argument panel "Menu", a CommandMenu), "Root/Setting" (DebugConsoleSetting), and the
// tool buttons "Root/Tools/Close", "Root/Tools/Clear" (empties the shown pane) and
// "Root/Tools/Setting" (shows or hides the settings panel). Game thread only.

#include <string>
#include <string_view>

#include "debug/IDebugConsoleWindow.h"
#include "engine/core/Weak.h"
#include "engine/scene/Node.h"

namespace Orvel {

class CommandMenu;
class DebugButton;
class DebugOutputTagCtrl;

class DebugConsoleWindow final : public engine::Component, public IDebugConsoleWindow {
public:
    static constexpr const char* kTemplate = "DebugConsole/DebugConsole";
    static constexpr const char* kTitleTemplate = "DebugConsole/CommandTitle";
    static constexpr int kSortingOrder = 30000;
    static constexpr std::string_view kHelpTitle = "Help";
    static constexpr std::string_view kHelpText = "Print Msa or Execution Command、ArgCommand";
    static constexpr std::string_view kArgTitlePrefix = "↘ ";
    static constexpr std::string_view kPlainTitlePrefix = "-- ";

    // The window, built on first use (and the "Help" command registered); null when the template
    // cannot be built (the error is logged; the next call tries again).
    static DebugConsoleWindow* Ins();
    static bool HasIns() { return _instance != nullptr; }
    // Ins(), then opens the window (the screenshot run's "--open debugconsole").
    static DebugConsoleWindow* Open();

    // ---- IDebugConsoleWindow ------------------------------------------------------------------
    // The entries go to their tag's pane; the open button then signals the new message.
    void Print(std::string_view channel, std::span<std::string> texts) override;
    void CommandsChanged() override { InitContent(); }
    void OpenWindow() override;
    void CloseWindow() override;
    void OpenBtnShow() override;
    void OpenBtnHide() override;

    bool IsOpen() const;
    // What a tap on a title entry does: runs its plain command, or shows the argument panel of
    // its argument command below it.
    void OnTitleClick(const engine::Node& entry);

    DebugButton* OpenBtn() const { return _openBtn.Get(); }
    CommandMenu* Menu() const { return _menu.Get(); }
    DebugOutputTagCtrl* TagCtrl() const { return _outputTagCtrl.Get(); }
    engine::Node* CommandContent() const { return _commandContent.Get(); }
    // The shown title entry of the command at `index`, or null.
    engine::Node* TitleEntry(int index) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Rebuilds the title entries from DebugConsole::Commands().
    void InitContent();
    static void Label(engine::Node& entry, const std::string& text);

    inline static DebugConsoleWindow* _instance = nullptr;

    engine::Weak<engine::Node> _window;
    engine::Weak<DebugButton> _openBtn;
    engine::Weak<engine::Node> _commandContent;
    engine::Weak<CommandMenu> _menu;
    engine::Weak<DebugOutputTagCtrl> _outputTagCtrl;
    engine::Weak<engine::Node> _settingPanel;
    std::string commandTitleBtn = kTitleTemplate;
};

}  // namespace Orvel
