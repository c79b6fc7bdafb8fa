/*
 * Checks that the format forms of the logger fill in their placeholders and that the plain forms
 * pass text through untouched. Each test creates a LogCapture before logging and then reads back
 * the level and text of the captured messages in the order written.
 */
#include "framework/common/Logger.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

TEST(Logger, FormatFormsWriteOneFormattedEntryOfTheirLevel) {
    LogCapture capture;
    Logger::LogFormat("{0}击败了{1}", "角色", 3);
    Logger::WarningFormat("w {0} {1}", 1, 2);
    Logger::ErrorFormat("e {1} {0}", "a", "b");

    auto messages = capture.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].level, engine::LogLevel::Info);
    EXPECT_EQ(messages[0].text, "角色击败了3");
    EXPECT_EQ(messages[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(messages[1].text, "w 1 2");
    EXPECT_EQ(messages[2].level, engine::LogLevel::Error);
    EXPECT_EQ(messages[2].text, "e b a");
}

TEST(Logger, PlainFormsWriteTheTextUnformatted) {
    LogCapture capture;
    Logger::Log("{0} stays");
    // Formatting would turn "{{" into a single brace, so the unchanged text shows that this form
    // does no formatting.
    Logger::Error("{{");
    auto messages = capture.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "{0} stays");
    EXPECT_EQ(messages[1].text, "{{");
    EXPECT_EQ(messages[1].level, engine::LogLevel::Error);
}

}  // namespace
