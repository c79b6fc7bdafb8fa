/*
 * Exercises the process-wide Log through its static functions: tests register callbacks or set a
 * file, write messages, then check what arrived and in which order. Log state is shared by the
 * whole test program, so the fixture changes the console level before a test and puts the other
 * settings back afterwards. The threading tests use atomics and joins to fix the moment at which a
 * result may be read. The last test compares two stack traces taken from one helper function.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {
namespace {
namespace fs = std::filesystem;

// Splits at newlines; a trailing newline adds no empty element, so "a\nb\n" gives two lines and an
// empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Registers a callback for the lifetime of the object.
class ScopedCallback {
public:
    explicit ScopedCallback(Log::Callback callback) : _token(Log::AddCallback(std::move(callback))) {}
    // Locals captured by reference must be declared before this object: locals are destroyed in
    // reverse order, so the callback is then removed before they go away.
    ~ScopedCallback() { Log::RemoveCallback(_token); }
    int Token() const { return _token; }

private:
    int _token;
};

class LogTest : public ::testing::Test {
protected:
    // The console level does not limit callbacks: ADisabledLogDropsEveryMessage still expects a
    // Debug message to reach its callback under this setting.
    void SetUp() override { Log::SetConsoleLevel(LogLevel::Exception); }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so a test that stops while the log is disabled
        // does not silence the ones after it.
        Log::SetEnabled(true);
        Log::SetErrorStackTraceCapture(true);
        Log::SetFile("");
        Log::SetConsoleLevel(LogLevel::Info);
    }
};

TEST_F(LogTest, CallbacksSeeEveryMessageOfSeveralThreadsOneAtATime) {
    constexpr int threads = 4;
    constexpr int perThread = 500;
    std::mutex mutex;
    std::map<std::string, std::vector<int>> received;  // thread name -> message numbers in arrival order
    // Number of callback invocations in progress; it never exceeds one if calls are serialised.
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    ScopedCallback callback([&](const LogMessage& message) {
        // fetch_add returns the value before the addition, so anything but 0 means another thread
        // was already inside the callback.
        if (running.fetch_add(1) != 0) ++overlaps;
        // Messages read "thread-number": "t2-17" is stored as 17 under "t2".
        const size_t dash = message.text.find('-');
        // Protects the map even if calls do overlap, so that case shows up as a count in overlaps
        // and not as a data race.
        std::lock_guard lock(mutex);
        received[message.text.substr(0, dash)].push_back(std::stoi(message.text.substr(dash + 1)));
        running.fetch_sub(1);
    });

    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                Log::Write(i % 2 ? LogLevel::Warning : LogLevel::Info, "t" + std::to_string(t) + "-" + std::to_string(i));
        });
    }
    // After the joins no writer can call the callback any more, so received is read below without
    // the mutex.
    for (std::thread& writer : writers) writer.join();

    ASSERT_EQ(received.size(), static_cast<size_t>(threads));
    for (const auto& [name, numbers] : received) {
        SCOPED_TRACE(name);
        // Must be fatal, because the loop below indexes perThread elements.
        ASSERT_EQ(numbers.size(), static_cast<size_t>(perThread));
        for (int i = 0; i < perThread; ++i) ASSERT_EQ(numbers[i], i);  // each thread's order is kept
    }
    EXPECT_EQ(overlaps.load(), 0);
}

TEST_F(LogTest, RemoveCallbackWaitsForACallInProgressOnAnotherThread) {
    // These flags fix the order of events: the callback sets entered and spins until release,
    // while removed records that RemoveCallback has returned.
    std::atomic<bool> entered{false}, release{false}, removed{false};
    auto owned = std::make_unique<int>(0);
    int* target = owned.get();
    const int token = Log::AddCallback([&](const LogMessage&) {
        entered = true;
        while (!release) std::this_thread::yield();
        ++*target;  // the owner frees this once RemoveCallback has returned
    });

    std::thread writer([] { Log::Write(LogLevel::Info, "slow callback"); });
    while (!entered) std::this_thread::yield();
    // Removal runs on its own thread because it has to block until release is set, which this
    // thread does later.
    std::thread remover([&] {
        Log::RemoveCallback(token);
        removed = true;
    });
    // Gives RemoveCallback time to return too early. A slow machine cannot cause a false failure:
    // the callback cannot finish before release, so a waiting RemoveCallback leaves removed false
    // however long this takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(removed.load()) << "RemoveCallback returned while its callback was still running";
    release = true;
    remover.join();
    writer.join();
    EXPECT_TRUE(removed.load());
    EXPECT_EQ(*owned, 1);
    // From here on a stray call would write through target into freed memory.
    owned.reset();
    Log::Write(LogLevel::Info, "after removal");  // must not reach the callback
}

TEST_F(LogTest, CallbacksMayWriteAndRemoveCallbacksThemselves) {
    std::vector<std::string> seen;
    // Registered first, so it records "first" before the one-shot callback writes "nested".
    ScopedCallback observer([&seen](const LogMessage& message) { seen.push_back(message.text); });

    // A one-shot callback: logs once more, then removes itself and a later callback.
    int laterCalls = 0;
    int oneShotCalls = 0;
    // Captured by reference because the token is only known once AddCallback has returned, after
    // the lambda was built.
    int oneShotToken = 0;
    int laterToken = 0;
    oneShotToken = Log::AddCallback([&](const LogMessage& message) {
        // Also ends the recursion: the nested write below calls this callback again, with the text
        // "nested", and returns here.
        if (message.text != "first") return;
        ++oneShotCalls;
        Log::Write(LogLevel::Info, "nested");
        // Removal from inside the callback's own call must not wait for that call to finish, or
        // the thread would wait for itself.
        Log::RemoveCallback(oneShotToken);
        Log::RemoveCallback(laterToken);
    });
    laterToken = Log::AddCallback([&laterCalls](const LogMessage&) { ++laterCalls; });

    Log::Write(LogLevel::Info, "first");
    Log::Write(LogLevel::Info, "second");
    EXPECT_EQ(oneShotCalls, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "nested", "second"}));
    // Removed by an earlier callback of "first": not called for it, nor afterwards. It did see
    // the nested message, written before it was removed.
    EXPECT_EQ(laterCalls, 1);
}

TEST_F(LogTest, ADisabledLogDropsEveryMessage) {
    int calls = 0;
    ScopedCallback callback([&calls](const LogMessage&) { ++calls; });
    Log::SetEnabled(false);
    EXPECT_FALSE(Log::Enabled());
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Error, LogLevel::Exception})
        Log::Write(level, "dropped");
    EXPECT_EQ(calls, 0);
    Log::SetEnabled(true);
    Log::Write(LogLevel::Debug, "kept");
    EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, TheFileSinkReceivesEveryLevelUntilRemoved) {
    // mkdtemp replaces the six trailing X characters in place, hence the writable string, which
    // holds the real directory name afterwards.
    std::string pattern = (fs::temp_directory_path() / "rr-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // The "logs" directory does not exist yet, so SetFile has to create it.
    const fs::path file = dir / "logs" / "runereel.log";

    ASSERT_TRUE(Log::SetFile(file.string()));
    Log::Write(LogLevel::Debug, "调试 debug line");
    Log::Write(LogLevel::Info, "信息 info line");
    Log::SetEnabled(false);
    Log::Write(LogLevel::Info, "while disabled");
    Log::SetEnabled(true);
    Log::Write(LogLevel::Error, "错误 error line");
    ASSERT_TRUE(Log::SetFile(""));
    Log::Write(LogLevel::Error, "after removal");

    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const char* expected : {"调试 debug line", "信息 info line", "错误 error line"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing from:\n" << text;
    EXPECT_EQ(text.find("while disabled"), std::string::npos);
    EXPECT_EQ(text.find("after removal"), std::string::npos);

    // A path that cannot be a file is refused.
    std::ofstream(dir / "plain") << "x";
    // "plain" was just created as a regular file, so it cannot serve as the parent directory of
    // x.log.
    EXPECT_FALSE(Log::SetFile((dir / "plain" / "x.log").string()));
    // With an error_code, a failed clean-up does not throw.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST_F(LogTest, ErrorLevelsCarryAStackTraceWhileCaptureIsOn) {
    std::map<LogLevel, std::string> traces;
    ScopedCallback callback([&traces](const LogMessage& message) { traces[message.level] = message.stackTrace; });
    const std::vector<LogLevel> levels = {LogLevel::Debug, LogLevel::Info,   LogLevel::Warning,
                                          LogLevel::Error, LogLevel::Assert, LogLevel::Exception};
    for (bool capture : {true, false}) {
        SCOPED_TRACE(capture);
        Log::SetErrorStackTraceCapture(capture);
        EXPECT_EQ(Log::ErrorStackTraceCapture(), capture);
        // Without this, traces from the pass with capture on would still be there in the pass with
        // capture off.
        traces.clear();
        for (LogLevel level : levels) Log::Write(level, "message");
        for (LogLevel level : levels) {
            const bool errorLevel = level == LogLevel::Error || level == LogLevel::Assert || level == LogLevel::Exception;
            // Both sides are booleans: a trace must be present exactly when capture is on and the
            // level is one of the three error levels. at() throws if a level never reached the
            // callback.
            EXPECT_EQ(!traces.at(level).empty(), capture && errorLevel) << LogLevelName(level);
        }
    }
}

// Writes an error and captures this function's own stack right after, from the same frame.
[[gnu::noinline]] void WriteErrorAndCapture(std::string& fromLog, std::string& direct) {
    ScopedCallback callback([&fromLog](const LogMessage& message) { fromLog = message.stackTrace; });
    Log::Write(LogLevel::Error, "where am I");
    direct = CaptureStackTrace(0);
}

TEST_F(LogTest, AnErrorTraceStartsAtTheCallerOfWrite) {
    std::string fromLog, direct;
    WriteErrorAndCapture(fromLog, direct);
    const std::vector<std::string> logFrames = Lines(fromLog);
    const std::vector<std::string> directFrames = Lines(direct);
    // Both start in WriteErrorAndCapture (at different call sites) and share every outer frame.
    ASSERT_GE(directFrames.size(), 2u);
    // Equal depth shows that no frames of the log itself are left in its trace, and keeps
    // std::equal below within directFrames.
    ASSERT_EQ(logFrames.size(), directFrames.size()) << fromLog << "\n---\n" << direct;
    // The first frames are skipped because the two calls sit at different places in the helper.
    EXPECT_TRUE(std::equal(logFrames.begin() + 1, logFrames.end(), directFrames.begin() + 1)) << fromLog << "\n---\n" << direct;
}

}  // namespace
}  // namespace engine
