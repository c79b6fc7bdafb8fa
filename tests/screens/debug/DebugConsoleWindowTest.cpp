// The debug console window built from its shipped template: the command list and the argument
// panel, the tag panes with their buttons, the settings panel, the open button and the platform
// log copied in.

#include "debug/DebugConsoleWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "debug/CommandMenu.h"
#include "debug/CommandMsa.h"
#include "debug/DebugButton.h"
#include "debug/DebugConsole.h"
#include "debug/DebugOutput.h"
#include "debug/DebugOutputTagCtrl.h"
#include "debug/Setting.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/common/Logger.h"
#include "framework/ui/UIManager.h"
#include "screens/ScreenTestKit.h"
#include "support/LogCapture.h"

namespace {

using Orvel::Command;
using Orvel::CommandArg;
using Orvel::CommandArgType;
using Orvel::CommandArgValues;
using Orvel::DebugConsoleWindow;

// Drives the debug console through its static calls, button presses and pointer events, then reads
// the result back from the window's nodes. Registered commands become title entries, and tapping
// one with arguments opens a single shared panel below it. Printed entries go to the pane of their
// tag, whereas lines of the platform log are copied in by a mirror, so those tests run Frames
// before reading. The window comes into being with the first call of Window, so configuration that
// matters to it must be set earlier.
class DebugConsoleWindowTest : public gametest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The configuration is global; a default one for each test keeps a switched-off
        // debugConsole from reaching the next.
        GameConfig::SetIns(GameConfig{});
    }

    DebugConsoleWindow& Window() {
        DebugConsoleWindow* window = DebugConsoleWindow::Ins();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has to
        // return a reference.
        EXPECT_NE(window, nullptr) << (errors.empty() ? "" : errors.front());
        return *window;
    }
    static std::string Label(const engine::Node* node) {
        const engine::Text* text = node ? node->GetComponentInChildren<engine::Text>(true) : nullptr;
        // A missing node or text gives a readable mismatch instead of a null access.
        return text ? text->GetText() : "<none>";
    }
    // The labels of the shown title entries, top to bottom.
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        engine::Node* content = Window().CommandContent();
        for (int i = 0; i < content->ChildCount(); ++i) {
            engine::Node& entry = content->Child(i);
            // The argument panel sits among the titles as a child of the same content node, so it
            // is told apart by its CommandMenu component.
            if (entry.ActiveSelf() && !entry.GetComponent<Orvel::CommandMenu>()) titles.push_back(Label(&entry));
        }
        return titles;
    }
    void Tap(const std::string& title) {
        engine::Node* content = Window().CommandContent();
        for (int i = 0; i < content->ChildCount(); ++i) {
            engine::Node& entry = content->Child(i);
            // The whole label has to match, prefix included: "-- " marks a plain command and "↘ "
            // one with arguments.
            if (entry.ActiveSelf() && Label(&entry) == title) {
                entry.GetComponent<engine::Button>()->Press();
                return;
            }
        }
        ADD_FAILURE() << "no title " << title;
    }
    std::string PaneText(const std::string& tag) {
        Orvel::DebugOutput* pane = Window().TagCtrl()->Pane(tag);
        if (!pane) return "<no pane " + tag + ">";
        // Brings the text up to date first, so a test can read a pane right after printing, even
        // one that is not shown.
        pane->Refresh();
        return pane->Content()->GetText();
    }
};

TEST_F(DebugConsoleWindowTest, TheWindowStartsClosedWithItsOpenButtonAndTheHelpCommand) {
    DebugConsoleWindow& window = Window();
    EXPECT_EQ(DebugConsoleWindow::Ins(), &window);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(window.OpenBtn()->GetNode().ActiveSelf());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"-- Help"}));
    window.OpenWindow();
    Tap("-- Help");
    // The command's output lands in the Default pane, each entry led by "->" and ended by a
    // newline.
    EXPECT_EQ(PaneText("Default"), "->Print Msa or Execution Command、ArgCommand\n");
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The console survives the scene roots, so it sorts above every view.
    EXPECT_EQ(window.GetNode().Parent(), nullptr);
    EXPECT_TRUE(window.IsOpen());
    DebugConsole::CloseWindow();
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(DebugConsoleWindowTest, EntriesGoToThePlatformLogOnlyWhileNoWindowShowsThem) {
    {
        // This capture ends with its block, before the window exists, so the second one counts
        // only what is printed afterwards.
        LogCapture log;
        DebugConsole::Print("Battle", "before");
        EXPECT_TRUE(log.Has(engine::LogLevel::Debug, "[Battle] before"));
    }
    Window();
    LogCapture log;
    DebugConsole::Print("Battle", "after");
    // With a window present the entry appears in its pane and no longer in the platform log.
    EXPECT_EQ(log.Count(engine::LogLevel::Debug), 0);
    EXPECT_EQ(PaneText("Battle"), "->after\n");
}

TEST_F(DebugConsoleWindowTest, WithoutTheBuildSwitchTheOpenButtonStaysHidden) {
    GameConfig config;
    std::string error;
    ASSERT_TRUE(config.ApplyJson({{"debugConsole", false}}, "test", error)) << error;
    // Set before the first call of Window, so the window is built with the switch off.
    GameConfig::SetIns(config);
    EXPECT_FALSE(Window().OpenBtn()->GetNode().ActiveSelf());
    // An explicit request shows the button although the switch is still off.
    DebugConsole::OpenBtnShow();
    EXPECT_TRUE(Window().OpenBtn()->GetNode().ActiveSelf());
}

TEST_F(DebugConsoleWindowTest, TitlesFollowTheRegisteredCommandsAndReplacedTitlesKeepOneEntry) {
    Window();
    DebugConsole::AddCommand(Command("plain", [] {}, false));
    DebugConsole::AddCommand(Command("args", [](const CommandArgValues&) {}, {CommandArg(1, "x", CommandArgType::InputField)}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"-- Help", "-- plain", "↘ args"}));
    DebugConsole::AddCommand(Command("plain", [] {}, false));
    // Replacing a title moves its entry to the end, in step with the order of the command list.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"-- Help", "↘ args", "-- plain"}));
    DebugConsole::ClearCommandsForTests();
    // Clearing removes the built-in help entry as well, and registering a new command does not
    // bring it back.
    EXPECT_TRUE(Titles().empty());
    DebugConsole::AddCommand(Command("again", [] {}, false));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"-- again"}));
}

TEST_F(DebugConsoleWindowTest, AnArgumentCommandOpensItsPanelBelowItsTitleWithControlsByIdAndSendsTheirValues) {
    Window().OpenWindow();
    CommandArgValues sent;
    int buttons = 0;
    CommandArg button(10, "按钮", CommandArgType::Button);
    // The callback is attached before the argument is copied into the command's list.
    button.AddButtonCallback([&buttons] { ++buttons; });
    // A callback with an empty argument list still makes an argument command, since the send
    // button is added; its title therefore gets the "↘" prefix.
    DebugConsole::AddCommand(Command("first", [](const CommandArgValues&) {}, {}));
    DebugConsole::AddCommand(Command("cmd", [&sent](const CommandArgValues& values) { sent = values; },
                                     {CommandArg(3, "开关", CommandArgType::Choice), button,
                                      CommandArg(1, "数字", CommandArgType::InputField)}));
    Tap("↘ cmd");
    Orvel::CommandMenu& menu = *Window().Menu();
    engine::Node& panel = menu.GetNode();
    ASSERT_TRUE(panel.ActiveSelf());
    engine::Node* content = Window().CommandContent();
    // The child just before the panel must be the tapped title, which proves the panel opened
    // directly below it.
    EXPECT_EQ(Label(&content->Child(panel.SiblingIndex() - 1)), "↘ cmd");

    std::vector<int> ids;
    for (int i = 0; i < panel.ChildCount(); ++i) {
        if (panel.Child(i).ActiveSelf()) ids.push_back(panel.Child(i).GetComponent<Orvel::CommandMsa>()->index);
    }
    // The arguments were given as 3, 10, 1, but the panel orders them by id. The send button's id
    // 65535 puts it last.
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 10, 65535}));
    EXPECT_EQ(Label(menu.Control(10)), "按钮");
    EXPECT_EQ(Label(menu.Control(3)), "开关");
    // An input field shows its caption as placeholder text, so it is read from there and not
    // through Label.
    engine::InputField* field = menu.Control(1)->GetComponent<engine::InputField>();
    EXPECT_EQ(dynamic_cast<engine::Text*>(field->Placeholder())->GetText(), "数字");

    field->SetText("42");
    menu.Control(3)->GetComponent<engine::Toggle>()->SetIsOn(true);
    menu.Control(10)->GetComponent<engine::Button>()->Press();
    menu.SendButton()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(buttons, 1);
    // The toggle is sent as the text "true". The plain button has no value to send: id 10 is
    // missing from the map, and its press only ran its own callback.
    EXPECT_EQ(sent, (CommandArgValues{{1, "42"}, {3, "true"}}));

    // The first command reuses the panel: its controls come back empty and switched off.
    Tap("↘ cmd");
    // The panel is filled again on each tap, so neither the typed 42 nor the toggle's state
    // carries over.
    EXPECT_EQ(menu.Control(1)->GetComponent<engine::InputField>()->GetText(), "");
    EXPECT_FALSE(menu.Control(3)->GetComponent<engine::Toggle>()->IsOn());
    Tap("↘ first");
    // The index is read anew because the same panel node has moved below another title.
    EXPECT_EQ(Label(&content->Child(panel.SiblingIndex() - 1)), "↘ first");
    // This command has no arguments of its own, so no control for id 1 may remain from the
    // previous one.
    EXPECT_EQ(menu.Control(1), nullptr);
    EXPECT_TRUE(menu.SendButton()->ActiveSelf());
}

TEST_F(DebugConsoleWindowTest, ACommandWithoutSendButtonHidesTheSendButtonOfThePanel) {
    Window().OpenWindow();
    // Built without a callback, so the command has no send button and the shared panel must hide
    // its own.
    DebugConsole::AddCommand(Command("无发送", {CommandArg(1, "x", CommandArgType::InputField)}));
    Tap("↘ 无发送");
    EXPECT_FALSE(Window().Menu()->SendButton()->ActiveSelf());
    EXPECT_NE(Window().Menu()->Control(1), nullptr);
}

TEST_F(DebugConsoleWindowTest, ANewTagGetsAPaneAndAButtonThatBlinksUntilItIsShown) {
    Window().OpenWindow();
    Orvel::DebugOutputTagCtrl& tags = *Window().TagCtrl();
    DebugConsole::Print("Battle", "one");
    DebugConsole::Warning("Battle", "two");
    ASSERT_NE(tags.Pane("Battle"), nullptr);
    EXPECT_EQ(Label(tags.TagButton("Battle")), "Battle");
    EXPECT_FALSE(tags.Pane("Battle")->GetNode().ActiveSelf());
    // The new pane is not brought to the front; only the blinking button announces it.
    EXPECT_TRUE(tags.IsBlinking("Battle"));
    // A hidden pane still collects its entries, and a warning is wrapped in a colour tag.
    EXPECT_EQ(PaneText("Battle"), "->one\n-><color=#faff00>two</color>\n");
    EXPECT_EQ(PaneText("Default"), "");

    tags.TagButton("Battle")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(tags.CurrentTag(), "Battle");
    // Showing the tag is what ends the blinking.
    EXPECT_FALSE(tags.IsBlinking("Battle"));
    EXPECT_TRUE(tags.Pane("Battle")->GetNode().ActiveSelf());
    EXPECT_FALSE(tags.Pane("Default")->GetNode().ActiveSelf());

    // Tapping the shown tag switches its pane between collapsed and full display.
    DebugConsole::Print("Battle", "two");
    DebugConsole::Print("Battle", "two");
    // Only equal entries are joined: the two plain "two" entries become one with a count, while
    // the coloured warning of the same words stays apart.
    EXPECT_EQ(PaneText("Battle"), "->one\n-><color=#faff00>two</color>\n-><b>(2x)</b> two\n");
    tags.TagButton("Battle")->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(tags.Pane("Battle")->Collapse());
    // Collapsing affects the display only, so full display brings back all four entries.
    EXPECT_EQ(PaneText("Battle"), "->one\n-><color=#faff00>two</color>\n->two\n->two\n");

    DebugConsole::Print("Default", "back");
    // Default is now the pane in the background, so it blinks even though it is not new.
    EXPECT_TRUE(tags.IsBlinking("Default"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DebugConsoleWindowTest, TheSettingsPanelSwitchesEngineTagsAndResizesEveryPane) {
    DebugConsoleWindow& window = Window();
    window.OpenWindow();
    Frames();  // the mirror starts copying the log
    Logger::Warning("警告一");
    // A log line reaches its pane when a frame runs, not at the moment it is logged.
    Frames();
    Orvel::DebugOutputTagCtrl& tags = *window.TagCtrl();
    ASSERT_NE(tags.Pane("Engine.Warning"), nullptr);
    EXPECT_NE(PaneText("Engine.Warning").find("<color=#faff00>警告一</color>"), std::string::npos);

    engine::Node* panel = window.GetNode().Find("Root/Setting");
    window.GetNode().Find("Root/Tools/Setting")->GetComponent<engine::Button>()->Press();
    // Active in the hierarchy also requires the parents to be shown, which is why the window was
    // opened first.
    ASSERT_TRUE(panel->ActiveInHierarchy());
    engine::Toggle* warnings = panel->Find("Tags/Warning")->GetComponent<engine::Toggle>();
    EXPECT_TRUE(warnings->IsOn());
    EXPECT_EQ(Label(&warnings->GetNode()), "Engine.Warning");
    warnings->SetIsOn(false);
    // Switching a tag off removes its pane instead of merely hiding it.
    EXPECT_EQ(tags.Pane("Engine.Warning"), nullptr);
    EXPECT_FALSE(Orvel::Setting::Ins().IsEnabled("Engine.Warning"));
    Logger::Warning("警告二");
    Frames();
    // The second warning was logged and a frame has run, yet a disabled tag must not get its pane
    // back.
    EXPECT_EQ(tags.Pane("Engine.Warning"), nullptr);

    panel->Find("FontSize/Slider")->GetComponent<engine::Slider>()->SetValue(30);
    EXPECT_EQ(Orvel::Setting::Ins().FontSize(), 30);
    for (const std::string& tag : tags.Tags()) EXPECT_EQ(tags.Pane(tag)->Content()->FontSize(), 30) << tag;
    DebugConsole::Print("Later", "x");
    // A pane created after the change starts with the chosen size, so the size is not just pushed
    // to the panes that exist.
    EXPECT_EQ(tags.Pane("Later")->Content()->FontSize(), 30);
    EXPECT_EQ(panel->Find("FontSize/Value")->GetComponent<engine::Text>()->GetText(), "30");
}

TEST_F(DebugConsoleWindowTest, AFloodOfLogLinesInOneFrameKeepsTheLastLinesOnThePaneAndEveryLineInTheFile) {
    const std::filesystem::path file = Dir() / "flood.log";
    ASSERT_TRUE(engine::Log::SetFile(file.string()));
    DebugConsoleWindow& window = Window();
    window.OpenWindow();
    // Lets the mirror start before the flood, as only then are the lines copied.
    Frames();
    constexpr int kLines = 10000;
    // No frame runs until every line is logged, so the mirror meets all of them at once.
    for (int i = 0; i < kLines; ++i) Logger::Log("line " + std::to_string(i));
    Logger::Warning("警告");
    for (int i = 0; i < 3; ++i) Logger::Log("same");
    Frames();
    ASSERT_TRUE(engine::Log::SetFile(""));

    const Orvel::DebugOutput* log = window.TagCtrl()->Pane("Engine.Log");
    ASSERT_NE(log, nullptr);
    const std::vector<std::string> kept = log->Lines().Lines();
    // The pane keeps the last 40 lines: the three "same" lines and the 37 numbered ones before
    // them.
    ASSERT_EQ(kept.size(), 40u);
    for (int i = 0; i < 37; ++i) EXPECT_NE(kept[i].find(">line " + std::to_string(kLines - 37 + i) + "<"), std::string::npos) << kept[i];
    for (int i = 37; i < 40; ++i) EXPECT_NE(kept[i].find(">same<"), std::string::npos) << kept[i];
    // The warning has a pane of its own, so it takes none of the 40 places.
    EXPECT_EQ(window.TagCtrl()->Pane("Engine.Warning")->Lines().LineCount(), 1);

    std::ifstream in(file);
    int written = 0;
    // Each match adds one. The text "line " is in the numbered messages but not in the warning or
    // the "same" lines.
    for (std::string line; std::getline(in, line);) written += line.find("line ") != std::string::npos;
    EXPECT_EQ(written, kLines);
}

TEST_F(DebugConsoleWindowTest, TheOpenButtonTogglesTheWindowPulsesForNewsAndCanBeDragged) {
    Orvel::UIFramework::UIManager::Ins();  // the event system
    DebugConsoleWindow& window = Window();
    Orvel::DebugButton& button = *window.OpenBtn();
    DebugConsole::Print("news");
    EXPECT_TRUE(button.IsPulsing());
    // Gives the pulse time to change the button's scale, so the later check for exactly 1 proves
    // that it was reset.
    Frames(10);

    engine::Node& node = button.GetNode();
    // Only queues the event; it takes effect when the next Frames call runs.
    auto pointer = [](engine::PointerInput::Kind kind, engine::Vector2 at) {
        engine::PointerInput input;
        input.kind = kind;
        input.position = at;
        engine::EventSystem::Current()->QueuePointer(input);
    };
    const engine::Vector2 centre = node.Rect().WorldRect().center();
    // Press and release at the same point, both handled in one call of Frames, count as a tap.
    pointer(engine::PointerInput::Kind::Down, centre);
    pointer(engine::PointerInput::Kind::Up, centre);
    Frames();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_FALSE(button.IsPulsing());
    EXPECT_EQ(node.Rect().LocalScale().x, 1.0f);
    // News arriving while the window is open needs no pulse.
    DebugConsole::Print("while open");
    EXPECT_FALSE(button.IsPulsing());

    // A drag moves the button with the pointer and is no tap.
    const engine::Vector2 start = node.Rect().WorldPosition();
    // Press, move and release each get a frame of their own, so the move is handled while the
    // button is held.
    pointer(engine::PointerInput::Kind::Down, centre);
    Frames();
    pointer(engine::PointerInput::Kind::Move, centre + engine::Vector2{-200, 100});
    Frames();
    pointer(engine::PointerInput::Kind::Up, centre + engine::Vector2{-200, 100});
    Frames();
    // A tap would have toggled the window shut, so its staying open shows that the release was not
    // taken as one.
    EXPECT_TRUE(window.IsOpen());
    const engine::Vector2 moved = node.Rect().WorldPosition() - start;
    // The button shifts by the same offset as the pointer, give or take half a unit.
    EXPECT_NEAR(moved.x, -200, 0.5f);
    EXPECT_NEAR(moved.y, 100, 0.5f);
}

}  // namespace
