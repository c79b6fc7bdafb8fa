#pragma once
// The platform log: every message of the engine and the game passes through here.
// Messages have a level, go to the console and an optional file sink (through spdlog), and are
// handed to every registered callback. Write may be called from any thread; callbacks run on the
// writing thread, so a callback that touches game state must queue the message itself.
// Callbacks never run concurrently with each other (messages from several threads reach them one
// at a time), and once RemoveCallback returns the removed callback is not running and will not be
// called again, so its owner may be destroyed right after.
//
// One lock per message: the sinks and the callbacks run under the same (recursive) lock, so a
// flood of messages costs no more than writing them.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Assert, Exception };

const char* LogLevelName(LogLevel level);

struct LogMessage {
    LogLevel level;
    std::string text;
    // Empty unless stack-trace capture is on for the message's level.
    std::string stackTrace;
    // When it was written; the file sink stamps the message with the same time.
    std::chrono::system_clock::time_point time{};
};

class Log {
public:
    using Callback = std::function<void(const LogMessage&)>;

    // Writes one message of the given level to the sinks and the callbacks.
    static void Write(LogLevel level, std::string_view text);

    // Registers a callback for every later message; returns a token for RemoveCallback.
    static int AddCallback(Callback callback);
    // Waits for a call of a callback in progress on another thread to return. May be called from
    // inside a callback (also to remove that callback itself). A callback must therefore not
    // wait on a thread that is writing to the log or removing a callback.
    static void RemoveCallback(int token);

    // A disabled log drops every message. The game never disables it; tests may.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Whether a message of `level` written now would reach anything: the console at its level,
    // the file, or a callback. Lets a caller skip building a trace nobody receives.
    static bool Reaches(LogLevel level);

    // Whether error-level messages carry a stack trace of the writing thread, starting at the
    // caller of Write.
    static void SetErrorStackTraceCapture(bool capture);
    static bool ErrorStackTraceCapture();

    // Console output: messages below this level are not printed (callbacks still see them).
    static void SetConsoleLevel(LogLevel level);
    // Adds a file sink that receives every message; an empty path removes it. The file is
    // bounded: past kFileMaxBytes it is renamed with a number before its extension
    // (game.log → game.1.log; older ones shift up to kFileBackups, the oldest is dropped) and a
    // new one starts, so no loop can fill the disk.
    static constexpr std::size_t kFileMaxBytes = 8u << 20;
    static constexpr std::size_t kFileBackups = 2;
    static bool SetFile(const std::string& path);
};

// Captures the calling thread's stack as text, one frame a line, skipping `skip` innermost frames.
std::string CaptureStackTrace(int skip = 0);

}  // namespace engine
