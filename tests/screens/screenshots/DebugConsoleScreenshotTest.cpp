// The debug console open over the home screen, with the argument panel of a launcher command and
// a few entries in the default pane (see HomeScreenFixture.h for how the game is booted and
// drawn). The engine's log tags are switched off in the console's settings, so that the log of
// the start-up, which carries clock times, stays out of the picture.

#include <gtest/gtest.h>

#include <string>

#include "debug/DebugConsole.h"
#include "debug/DebugConsoleWindow.h"
#include "debug/Setting.h"
#include "engine/ui/Text.h"
#include "framework/common/LogMirror.h"
#include "screens/screenshots/HomeScreenFixture.h"

namespace gametest {
namespace {

class DebugConsoleScreenshotTest : public HomeScreenFixture {
protected:
    bool DebugConsoleButton() const override { return true; }
    // The title entry labelled `label`, or null.
    static engine::Node* TitleEntry(Orvel::DebugConsoleWindow& window, const std::string& label) {
        for (int i = 0; i < static_cast<int>(DebugConsole::Commands().size()); ++i) {
            engine::Node* entry = window.TitleEntry(i);
            const engine::Text* text = entry ? entry->GetComponentInChildren<engine::Text>() : nullptr;
            if (text && text->GetText() == label) return entry;
        }
        return nullptr;
    }
};

TEST_F(DebugConsoleScreenshotTest, TheConsoleOpenOnTheHomeScreenWithACommandsArgumentPanel) {
    BootToRestingHome([] {
        for (engine::LogLevel level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
            Orvel::Setting::Ins().SetEnabled(LogMirror::ChannelOf(level), false);
    });
    ASSERT_FALSE(HasFatalFailure());
    Orvel::DebugConsoleWindow* window = Orvel::DebugConsoleWindow::Open();
    ASSERT_NE(window, nullptr);
    Frames();
    engine::Node* help = TitleEntry(*window, "-- Help");
    ASSERT_NE(help, nullptr);
    TapNode(*help);
    DebugConsole::Print("Form State: BeforeRoleRound\n\t\t\tToState: RoleRound");
    for (int i = 0; i < 3; ++i) DebugConsole::Warning("重复的警告");
    DebugConsole::Error("符文配置不存在: 9999");
    engine::Node* hide = TitleEntry(*window, "↘ 隐藏调试按钮");
    ASSERT_NE(hide, nullptr);
    TapNode(*hide);
    Frames(3);
    ASSERT_TRUE(window->GetNode().Find("Root/Commands/Viewport/Content/Menu")->ActiveInHierarchy());
    EXPECT_TRUE(MatchesScreenReference(Capture(), "debug-console", kTolerance));
    ExpectNoErrorsOfTheseScreens();
}

}  // namespace
}  // namespace gametest
