#pragma once
// The game's logging facade: one entry of the matching level in the platform log per call.
// The …Format forms format first with "{0}", "{1}"… placeholders (see TextFormat).

#include <string_view>

#include "engine/log/Log.h"
#include "framework/common/TextFormat.h"

class Logger {
public:
    static void Log(std::string_view message) { engine::Log::Write(engine::LogLevel::Info, message); }
    static void Warning(std::string_view message) { engine::Log::Write(engine::LogLevel::Warning, message); }
    static void Error(std::string_view message) { engine::Log::Write(engine::LogLevel::Error, message); }

    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Log(TextFormat::Format(format, args...));
    }
    template <typename... Args>
    static void WarningFormat(std::string_view format, const Args&... args) {
        Warning(TextFormat::Format(format, args...));
    }
    template <typename... Args>
    static void ErrorFormat(std::string_view format, const Args&... args) {
        Error(TextFormat::Format(format, args...));
    }
};
