// Console commands as the launcher and the battle build them: the added send button, the
// warnings for misbuilt commands, replacement by title, and reading typed numbers.

#include "debug/Command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/DebugConsole.h"
#include "support/LogCapture.h"
#include "support/RecordingConsole.h"

namespace {

using Orvel::Command;
using Orvel::CommandArg;
using Orvel::CommandArgType;
using Orvel::CommandArgValues;

// Builds commands and arguments directly, without a window, and checks their argument lists,
// callbacks and messages. Warnings about misbuilt commands arrive at the recording console set as
// the sink, while refused callbacks and unreadable numbers are errors in the log that LogCapture
// reads. The command list and the sink are shared by the whole process, so both are reset around
// each test.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        DebugConsole::ClearCommandsForTests();
        DebugConsole::SetSink(&console);
    }
    void TearDown() override {
        // The recording console is a member of the fixture, so the sink is cleared before that
        // object goes away.
        DebugConsole::SetSink(nullptr);
        DebugConsole::ClearCommandsForTests();
    }

    RecordingConsole console;
};

TEST_F(CommandTest, ACompleteCallbackGetsAnExecutionButtonAfterTheGivenArguments) {
    CommandArgValues received;
    const Command command("cmd", [&received](const CommandArgValues& values) { received = values; },
                          {CommandArg(2, "b", CommandArgType::InputField), CommandArg(1, "a", CommandArgType::Choice)});
    ASSERT_TRUE(command.IsArgCommand());
    // Two given arguments plus the send button the constructor appends.
    ASSERT_EQ(command.Args().size(), 3u);
    const CommandArg& send = command.Args().back();
    EXPECT_EQ(send.id, 65535);
    EXPECT_EQ(send.desplayMsa, "Execution");
    EXPECT_EQ(send.argType, CommandArgType::SendButton);
    // OnSend returns the stored callback and the second call runs it, which shows that the button
    // carries the command's own callback.
    send.OnSend()({{1, "true"}, {2, "x"}});
    EXPECT_EQ(received, (CommandArgValues{{1, "true"}, {2, "x"}}));
    EXPECT_TRUE(console.entries.empty());
}

TEST_F(CommandTest, MisbuiltCommandsAreWarnedAboutOnTheConsole) {
    const Command reserved("r", [](const CommandArgValues&) {}, {CommandArg(65535, "x", CommandArgType::InputField)});
    // The reserved id is warned about but not dropped: the argument stays and the send button is
    // still appended, giving two.
    EXPECT_EQ(reserved.Args().size(), 2u);
    // This form takes no callback, so no send button is added and the command warns about it.
    const Command noSend("无发送", {CommandArg(1, "x", CommandArgType::InputField)});
    EXPECT_FALSE(noSend.HasSendButton());
    EXPECT_EQ(console.OnChannel("Default"),
              (std::vector<std::string>{"<color=#faff00>简单带参命令构造中，参数id不可为65535</color>",
                                        "<color=#faff00>带参命令:无发送,没有Execution按钮</color>"}));
}

TEST_F(CommandTest, CallbacksOnlyAttachToTheirKind) {
    LogCapture log;
    CommandArg field(1, "x", CommandArgType::InputField);
    EXPECT_FALSE(field.AddButtonCallback([] {}));
    EXPECT_FALSE(field.AddSendCallback([](const CommandArgValues&) {}));
    CommandArg button(2, "y", CommandArgType::Button);
    EXPECT_TRUE(button.AddButtonCallback([] {}));
    EXPECT_FALSE(button.AddSendCallback([](const CommandArgValues&) {}));
    EXPECT_TRUE(log.HasError("命令参数为: InputField，注册事件失败。"));
    EXPECT_TRUE(log.HasError("命令参数为: Button，注册事件失败。"));
    // Two refusals on the input field and one on the button; the accepted callback logs nothing.
    EXPECT_EQ(log.Errors(), 3);
}

TEST_F(CommandTest, APlainCommandClosingTheWindowRunsItsActionFirst) {
    int runs = 0;
    // The last argument asks for the window to close. No window is built here, and the action must
    // run all the same.
    const Command command("p", [&runs] { ++runs; }, true);
    EXPECT_FALSE(command.IsArgCommand());
    EXPECT_TRUE(command.Args().empty());
    command.OnClick()();
    EXPECT_EQ(runs, 1);
}

TEST_F(CommandTest, RegisteringATitleAgainReplacesTheCommandInsteadOfAddingOne) {
    int first = 0;
    int second = 0;
    DebugConsole::AddCommand(Command("a", [&first] { ++first; }, false));
    DebugConsole::AddCommand(Command("b", [] {}, false));
    DebugConsole::AddCommand(Command("a", [&second] { ++second; }, false));
    const std::vector<Command>& commands = DebugConsole::Commands();
    ASSERT_EQ(commands.size(), 2u);
    // The replacement goes to the end instead of taking the old place, so the order is b, a.
    EXPECT_EQ(commands[0].Title(), "b");
    EXPECT_EQ(commands[1].Title(), "a");
    commands[1].OnClick()();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CommandTest, TypedNumbersAreDecimalIntsAndAnythingElseIsReported) {
    struct Case {
        std::string text;
        std::optional<int> value;
    };
    // Outer spaces and a single sign are accepted, inner spaces and a second sign are not.
    // 2147483647 is the largest 32-bit int, so one more is rejected rather than wrapped.
    const Case cases[] = {
        {"12", 12}, {" -3 ", -3}, {"+7", 7}, {"0", 0}, {"2147483647", 2147483647},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1.5", std::nullopt}, {"0x10", std::nullopt},
        {"2147483648", std::nullopt}, {"+-1", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count covers one call: no error for a number,
        // exactly one for anything else.
        LogCapture log;
        EXPECT_EQ(Command::ReadInt({{1, c.text}}, 1), c.value) << '"' << c.text << '"';
        EXPECT_EQ(log.Errors(), c.value ? 0 : 1) << '"' << c.text << '"';
    }
    LogCapture log;
    // An id with no value is treated like unreadable text, and the error names the id that was
    // asked for.
    EXPECT_EQ(Command::ReadInt({}, 4), std::nullopt);
    EXPECT_TRUE(log.HasError("命令参数4不是十进制整数"));
}

}  // namespace
