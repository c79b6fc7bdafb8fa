// The launcher's console commands, on the game booted to the home screen as the application
// boots it.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "debug/Command.h"
#include "debug/DebugButton.h"
#include "debug/DebugConsole.h"
#include "debug/DebugConsoleWindow.h"
#include "debug/Setting.h"
#include "engine/store/Prefs.h"
#include "framework/scene/BattleSceneCtrlContext.h"
#include "framework/scene/SceneMagr.h"
#include "screens/screenshots/HomeScreenFixture.h"

namespace gametest {
namespace {

using Orvel::Command;
using Orvel::CommandArgValues;
using Orvel::DebugConsoleWindow;

// Each command is found by its title and its own callback is called directly, so the handlers run
// without any pointer input on the console window.
class LauncherDebugCommandsTest : public HomeScreenFixture {
protected:
    bool DebugConsoleButton() const override { return true; }
    static const Command& Find(const std::string& title) {
        for (const Command& command : DebugConsole::Commands()) {
            if (command.Title() == title) return command;
        }
        // The result is a reference, so there is no empty value to return; the exception fails the
        // test and names the missing title.
        throw std::runtime_error("no command " + title);
    }
    // Goes through the last argument's send callback, so the command must have at least one
    // argument. The values map an argument number to its text, as in {1, "2"}.
    static void Send(const std::string& title, const CommandArgValues& values) { Find(title).Args().back().OnSend()(values); }
    static bool ButtonShown() { return DebugConsoleWindow::Ins()->OpenBtn()->GetNode().ActiveSelf(); }
};

TEST_F(LauncherDebugCommandsTest, StartUpMakesTheConsoleWithTheLaunchersCommands) {
    BootToRestingHome();
    // A fatal assertion inside a helper ends only that helper, so the test must stop itself here
    // before it touches the console.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(DebugConsoleWindow::HasIns());
    std::vector<std::string> titles;
    for (const Command& command : DebugConsole::Commands()) titles.push_back(command.Title());
    // The whole list is compared, so order and number count too: a command added at start-up has
    // to be added here.
    EXPECT_EQ(titles, (std::vector<std::string>{"Help", "隐藏调试按钮", "不读档进入游戏"}));
    EXPECT_FALSE(DebugConsoleWindow::Ins()->IsOpen());
    EXPECT_TRUE(ButtonShown());
}

TEST_F(LauncherDebugCommandsTest, HidingTheOpenButtonLastsTheGivenSecondsAndClosesTheWindow) {
    BootToRestingHome();
    ASSERT_FALSE(HasFatalFailure());
    DebugConsoleWindow::Open();
    Send("隐藏调试按钮", {{1, "2"}});
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(DebugConsoleWindow::Ins()->IsOpen());
    // The given time is 2 s: the button is still hidden at 1.9 s and back at 2.1 s.
    Seconds(1.9f);
    EXPECT_FALSE(ButtonShown());
    Seconds(0.2f);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(LauncherDebugCommandsTest, ATimeThatIsNoWholeNumberOfSecondsIsReportedAndChangesNothing) {
    BootToRestingHome();
    ASSERT_FALSE(HasFatalFailure());
    DebugConsoleWindow::Open();
    // Letters, a fraction, a negative number and an empty text. Refused input leaves the window
    // open, so the one Open above serves all four rounds.
    for (const char* text : {"abc", "1.5", "-3", ""}) {
        // Logged errors pile up over the rounds, so each round counts from its own start and
        // expects exactly one more.
        const std::size_t before = Errors().size();
        Send("隐藏调试按钮", {{1, text}});
        EXPECT_TRUE(ButtonShown()) << text;
        EXPECT_TRUE(DebugConsoleWindow::Ins()->IsOpen()) << text;
        EXPECT_EQ(Errors().size(), before + 1) << text;
    }
}

TEST_F(LauncherDebugCommandsTest, EnteringTheGameWithoutTheSaveLoadsANewBattleAndClosesTheWindow) {
    BootToRestingHome();
    ASSERT_FALSE(HasFatalFailure());
    DebugConsoleWindow::Open();
    Find("不读档进入游戏").OnClick()();
    EXPECT_FALSE(DebugConsoleWindow::Ins()->IsOpen());
    // No frame runs after the click, so the context must be set by the time the callback returns.
    // The cast gives null for another kind of scene as well as for none.
    auto battle = std::dynamic_pointer_cast<BattleSceneCtrlContext>(SceneMagr::Ins()->curSceneContext);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->Archive(), nullptr);
}

TEST_F(LauncherDebugCommandsTest, ADamagedConsoleSettingIsReportedAndReplacedAndTheGameGoesOn) {
    // The stored text lacks its closing brace, so it is not valid JSON.
    BootToRestingHome([] { engine::Prefs::SetString(Orvel::Setting::StoreKey, R"({"fontSize":"huge")"); });
    ASSERT_FALSE(HasFatalFailure());
    DebugConsoleWindow::Open();
    Frames();
    EXPECT_TRUE(log.HasError("调试控制台设置无法读取"));
    // The damaged text must be overwritten with exactly what a default Setting writes, not merely
    // ignored in memory.
    EXPECT_EQ(engine::Prefs::GetString(Orvel::Setting::StoreKey), Orvel::Setting().ToJson().dump());
    EXPECT_EQ(Orvel::Setting::Ins().FontSize(), Orvel::Setting::kDefaultFontSize);
    DebugConsole::Print("still working");
    EXPECT_TRUE(DebugConsoleWindow::Ins()->IsOpen());
}

}  // namespace
}  // namespace gametest
