// The debug console over a running battle, opened as a tester opens it: the battle entered from
// the home screen (the opening comic tapped through), the floating button tapped, the battle's
// tag tapped to show its traces, then the title of one of the battle's argument commands, whose
// panel of fields and buttons opens below it.
// The engine's log tags are switched off in the console's settings, so that the log of the
// start-up, which carries clock times, stays out of the picture.

#include <gtest/gtest.h>

#include <string>

#include "app/ScreenshotScript.h"
#include "debug/CommandMenu.h"
#include "debug/DebugButton.h"
#include "debug/DebugConsole.h"
#include "debug/DebugConsoleWindow.h"
#include "debug/DebugOutputTagCtrl.h"
#include "debug/Setting.h"
#include "engine/ui/Text.h"
#include "framework/common/LogMirror.h"
#include "screens/screenshots/HomeScreenFixture.h"

namespace gametest {
namespace {

class BattleDebugConsoleScreenshotTest : public HomeScreenFixture {
protected:
    bool DebugConsoleButton() const override { return true; }
    // The shown title entry labelled `label`, or null.
    static engine::Node* TitleEntry(const Orvel::DebugConsoleWindow& window, const std::string& label) {
        for (int i = 0; i < static_cast<int>(DebugConsole::Commands().size()); ++i) {
            engine::Node* entry = window.TitleEntry(i);
            const engine::Text* text = entry ? entry->GetComponentInChildren<engine::Text>() : nullptr;
            if (text && text->GetText() == label) return entry;
        }
        return nullptr;
    }
};

TEST_F(BattleDebugConsoleScreenshotTest, TheConsoleOverTheBattleWithTheArgumentPanelOfARuneCommand) {
    ASSERT_TRUE(Open());
    // A returning player: no tutorial overlay over the battle.
    MarkGuideFlowsFinished();
    for (engine::LogLevel level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
        Orvel::Setting::Ins().SetEnabled(LogMirror::ChannelOf(level), false);
    Start();
    std::string error;
    ASSERT_TRUE(ScreenshotScript::PlayBattle(Runtime(), 0, error)) << error;
    Seconds(1);

    Orvel::DebugConsoleWindow* window = Orvel::DebugConsoleWindow::Ins();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->IsOpen());
    TapNode(window->OpenBtn()->GetNode());
    ASSERT_TRUE(window->IsOpen());
    // The battle's own traces, on their tag.
    engine::Node* battleTag = window->TagCtrl()->TagButton("Battle");
    ASSERT_NE(battleTag, nullptr);
    TapNode(*battleTag);
    ASSERT_EQ(window->TagCtrl()->CurrentTag(), "Battle");
    engine::Node* removeRune = TitleEntry(*window, "↘ 删除符文");
    ASSERT_NE(removeRune, nullptr);
    TapNode(*removeRune);
    Frames(3);
    engine::Node& menu = window->Menu()->GetNode();
    ASSERT_TRUE(menu.ActiveInHierarchy());
    EXPECT_EQ(menu.SiblingIndex(), removeRune->SiblingIndex() + 1);
    EXPECT_TRUE(MatchesScreenReference(Capture(), "debug-console-battle", kTolerance));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace gametest
