/*
 * Exercises a component that queues log messages written on any thread and hands them to a sink on
 * a frame step or an explicit Flush. The recording sink keeps the channel and text of what it is
 * given and counts its calls, so the tests can check grouping apart from content. Tests that use
 * the mirror create a Runtime first, then the component on a node, and attach the sink before
 * writing to the log. The parameterised cases need no runtime, as they check formatting and
 * channel choice directly.
 */
#include "framework/common/LogMirror.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"

namespace {

using engine::LogLevel;

struct Printed {
    std::string channel;
    std::string text;
};

// Copies the channel and every text into its own strings, because a view and a span own nothing
// and the tests read the entries after the call has returned.
class RecordingSink : public IDebugConsoleSink {
public:
    void Print(std::string_view channel, std::span<std::string> texts) override {
        ++calls;
        for (const std::string& text : texts) printed.push_back({std::string(channel), text});
        // Logging from inside Print creates a message while the mirror is still delivering. While
        // the flag stays set, each delivery produces a further message.
        if (logWhilePrinting) engine::Log::Write(LogLevel::Info, "from the sink");
    }
    std::vector<Printed> printed;
    int calls = 0;
    bool logWhilePrinting = false;
};

struct EntryCase {
    LogLevel level;
    const char* stackTrace;
    const char* expected;
    const char* channel;
};

class EntryCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryCases, FormatsAndChannelsByLevel) {
    std::tm time{};
    time.tm_hour = 3;
    time.tm_min = 4;
    time.tm_sec = 5;
    engine::LogMessage message{GetParam().level, "message", GetParam().stackTrace};
    EXPECT_EQ(LogMirror::FormatEntry(message, time), GetParam().expected);
    // The channel comes from the queued level rather than the written one, so several levels share
    // a channel: Debug ends up with Info, and Assert and Exception with Error.
    EXPECT_EQ(LogMirror::ChannelOf(LogMirror::QueuedLevel(GetParam().level)), GetParam().channel);
}

// A tab follows each line break of the stack trace, and the trace itself starts on a new tabbed
// line. So "f1\nf2\n" ends in a bare "\n\t", and an empty trace still leaves one "\n\t" after the
// message.
INSTANTIATE_TEST_SUITE_P(
    Levels, EntryCases,
    ::testing::Values(
        EntryCase{LogLevel::Info, "", "[03:04:05] <color=#faff00>message</color>\n\t", "Engine.Log"},
        EntryCase{LogLevel::Debug, "", "[03:04:05] <color=#faff00>message</color>\n\t", "Engine.Log"},
        EntryCase{LogLevel::Warning, "a\nb", "[03:04:05] <color=#faff00>message</color>\n\ta\n\tb", "Engine.Warning"},
        EntryCase{LogLevel::Error, "f1\nf2\n", "[03:04:05] <color=#fa0000>message</color>\n\tf1\n\tf2\n\t",
                  "Engine.Error"},
        EntryCase{LogLevel::Assert, "", "[03:04:05] <color=#fa0000>message</color>\n\t", "Engine.Error"},
        EntryCase{LogLevel::Exception, "", "[03:04:05] <color=#fa0000>message</color>\n\t", "Engine.Error"}));

TEST(LogMirror, MirrorsMessagesFromEveryThreadIntoTheSinkOnTheGameThread) {
    LogCapture quiet;
    engine::Runtime runtime;
    RecordingSink sink;
    LogMirror& mirror = engine::Node::Create("DebugConsole").AddComponent<LogMirror>();
    mirror.SetSink(&sink);

    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                engine::Log::Write(LogLevel::Warning, "t" + std::to_string(t) + ":" + std::to_string(i));
            }
        });
    }
    // Joining first guarantees that all 4 x 50 messages are written before the single frame below,
    // which must deliver the full 200.
    for (auto& writer : writers) writer.join();
    EXPECT_TRUE(sink.printed.empty());  // nothing reaches the sink off the frame
    runtime.StepHeadless();

    ASSERT_EQ(sink.printed.size(), 200u);
    EXPECT_EQ(sink.calls, 1);  // one channel: one call for the frame
    // next[t] is the number expected next from thread t. Threads may interleave in any way, so
    // only the order within one thread is checked.
    std::vector<int> next(4, 0);
    for (const Printed& entry : sink.printed) {
        EXPECT_EQ(entry.channel, "Engine.Warning");
        // The 8 is the length of "#faff00>", which puts open on the first character of the
        // message.
        size_t open = entry.text.find("#faff00>") + 8;
        std::string body = entry.text.substr(open, entry.text.find("</color>") - open);
        // A body looks like "t2:17", so the digit at index 1 is the thread. This holds only while
        // thread numbers have one digit.
        int thread = body[1] - '0';
        EXPECT_EQ(body, "t" + std::to_string(thread) + ":" + std::to_string(next[thread]));  // per-thread order kept
        ++next[thread];
    }
}

TEST(LogMirror, EachRunOfOneChannelArrivesInOneCallInTheOrderWritten) {
    LogCapture quiet;
    engine::Runtime runtime;
    RecordingSink sink;
    LogMirror& mirror = engine::Node::Create("DebugConsole").AddComponent<LogMirror>();
    mirror.SetSink(&sink);
    engine::Log::SetErrorStackTraceCapture(false);
    for (const auto& [level, text] : std::vector<std::pair<LogLevel, std::string>>{
             {LogLevel::Info, "a"}, {LogLevel::Debug, "b"}, {LogLevel::Assert, "c"}, {LogLevel::Error, "d"}, {LogLevel::Info, "e"}})
        engine::Log::Write(level, text);
    engine::Log::SetErrorStackTraceCapture(true);
    mirror.Flush();

    // Calls follow runs, not distinct channels: a and b form the first, c and d the second, and e
    // needs a third although its channel was used before.
    EXPECT_EQ(sink.calls, 3);
    std::string order;
    // The first '>' closes the colour tag, since the time prefix contains none. The character
    // after it is the whole one-letter message.
    for (const Printed& entry : sink.printed) order += entry.channel + ":" + entry.text.substr(entry.text.find('>') + 1, 1) + " ";
    EXPECT_EQ(order, "Engine.Log:a Engine.Log:b Engine.Error:c Engine.Error:d Engine.Log:e ");
}

TEST(LogMirror, ASinkThatLogsGetsItsOwnMessageNextFrameAndDisablingStopsMirroring) {
    LogCapture quiet;
    engine::Runtime runtime;
    RecordingSink sink;
    LogMirror& mirror = engine::Node::Create("DebugConsole").AddComponent<LogMirror>();
    mirror.SetSink(&sink);

    engine::Log::Write(LogLevel::Error, "first");
    sink.logWhilePrinting = true;
    mirror.Flush();
    // One entry means that the message written inside Print was left for the next Flush instead of
    // being delivered by this one.
    ASSERT_EQ(sink.printed.size(), 1u);
    EXPECT_EQ(sink.printed[0].channel, "Engine.Error");
    EXPECT_NE(sink.printed[0].text.find("<color=#fa0000>first</color>\n\t"), std::string::npos);
    sink.logWhilePrinting = false;
    mirror.Flush();
    ASSERT_EQ(sink.printed.size(), 2u);
    EXPECT_NE(sink.printed[1].text.find(">from the sink<"), std::string::npos);

    mirror.SetEnabled(false);
    engine::Log::Write(LogLevel::Info, "not mirrored");
    mirror.Flush();
    EXPECT_EQ(sink.printed.size(), 2u);
}

}  // namespace
