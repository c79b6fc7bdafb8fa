/*
 * Checks how raw backtrace text becomes a readable report on a failed event listener. ParseFrame
 * splits one line into class and method, and Build joins the message, the trace of the exception
 * and the trace of the dispatch under fixed headings, formatting a line for each frame it keeps.
 */
#include "framework/event/EventErrorReport.h"

#include <gtest/gtest.h>

namespace {

using Orvel::Event::EventErrorReport;

struct FrameCase {
    const char* line;
    const char* className;
    const char* signature;
};

class FrameCases : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameCases, SplitsABacktraceLineIntoClassAndMethod) {
    auto frame = EventErrorReport::ParseFrame(GetParam().line);
    EXPECT_EQ(frame.className, GetParam().className);
    EXPECT_EQ(frame.signature, GetParam().signature);
    EXPECT_EQ(frame.file, "");
    EXPECT_EQ(frame.line, 0);
}

// The symbol between '(' and '+' is demangled and split at the scope separator before the method
// name, ignoring those in template arguments or parameters. "A::B<int>::Run()" gives "A::B<int>"
// and "Run()". A symbol without scope gets an empty class, and a line without a symbol is kept
// whole as the signature.
INSTANTIATE_TEST_SUITE_P(
    Lines, FrameCases,
    ::testing::Values(
        FrameCase{"./game(_ZN4Game4TickEv+0x1f) [0x55d0]", "Game", "Tick()"},
        FrameCase{"./game(_ZN5Orvel5Event12EventManager10DispatchToEPKvS3_+0x2a) [0x1]",
                  "Orvel::Event::EventManager", "DispatchTo(void const*, void const*)"},
        FrameCase{"./game(_ZN5Orvel5Event12EventManager8DispatchI9PingEventEEvRKT_+0x9) [0x1]",
                  "Orvel::Event::EventManager", "Dispatch<PingEvent>(PingEvent const&)"},
        FrameCase{"./game(_ZN1A1BIiE3RunEv+0x3) [0x1]", "A::B<int>", "Run()"},
        FrameCase{"./game(_ZN12_GLOBAL__N_13FooEv+0x3) [0x1]", "(anonymous namespace)", "Foo()"},
        FrameCase{"./game(_ZNK3FooclEv+0x3) [0x1]", "Foo", "operator()() const"},
        FrameCase{"/lib/libc.so.6(__libc_start_main+0x85) [0x7f]", "", "__libc_start_main"},
        FrameCase{"./game(f+0x1) [0x1]", "", "f"},  // a C function, not the type "float"
        FrameCase{"./game(+0x1234) [0x55d0]", "", "./game(+0x1234) [0x55d0]"}));

TEST(EventErrorReport, BuildsTheEntryWithBothTracesAndSkipsTheDispatcherFrames) {
    std::string errorTrace = "./game(_ZN4Game4TickEv+0x1) [0x1]\n";
    std::string dispatchTrace =
        "./game(_ZN5Orvel5Event12EventManager10DispatchToEPKvS3_+0x2a) [0x1]\n"
        "./game(_ZN5Orvel5Event12EventManager8DispatchI9PingEventEEvRKT_+0x9) [0x1]\n"
        "./game(_ZN1A1BIiE3RunEv+0x3) [0x1]\n"
        "./game(+0x1234) [0x2]\n";
    // The two EventManager frames at the top of the dispatch trace are left out, so the second
    // part starts at the caller, A::B<int>. A frame without a class begins with the bare colon.
    EXPECT_EQ(EventErrorReport::Build("boom", errorTrace, dispatchTrace),
              "<b>Event Method throw error.</b>\n"
              "boom\n"
              "----------抛出异常堆栈------------\n"
              "Game:Tick() (at Assets\\:0)\n"
              "----------调用事件前堆栈------------\n"
              "A::B<int>:Run() (at Assets\\:0)\n"
              ":./game(+0x1234) [0x2] (at Assets\\:0)\n");
}

TEST(EventErrorReport, FirstDispatchFrameIsDroppedEvenWithoutSymbols) {
    // Without a symbol the first frame cannot be recognised by name, yet it is dropped and the
    // second kept. The empty exception trace leaves its heading directly above the next one.
    EXPECT_EQ(EventErrorReport::Build("m", "", "./game(+0x1) [0x1]\n./game(+0x2) [0x2]\n"),
              "<b>Event Method throw error.</b>\nm\n----------抛出异常堆栈------------\n"
              "----------调用事件前堆栈------------\n:./game(+0x2) [0x2] (at Assets\\:0)\n");
}

}  // namespace
