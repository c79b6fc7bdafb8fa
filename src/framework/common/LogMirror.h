#pragma once
// LogMirror: copies the platform log into the in-game debug console. A component placed with the
// console; while it is enabled it receives every log message (on whichever thread wrote it),
// formats it at once and queues it, and in each frame's Update it empties the queue, in order,
// into its sink on the game thread, each run of entries of one channel in one call and the texts
// moved, not copied. Without a sink the drained entries are dropped.
//
// An entry reads "[HH:mm:ss] <color=#faff00>message</color>\n\tstack trace" for plain logs and
// warnings and the same with <color=#fa0000> for errors, assertions and exceptions (those three
// are queued as errors); every line break of the trace is followed by a tab. It is printed on the
// channel ChannelOf(its level): "Engine.Log", "Engine.Warning" or "Engine.Error".

#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "framework/common/IDebugConsoleSink.h"

class LogMirror : public engine::Component {
public:
    static constexpr const char* kChannelPrefix = "Engine.";

    // The level an entry is queued with: Error for errors, assertions and exceptions, Warning
    // for warnings, Info for the rest.
    static engine::LogLevel QueuedLevel(engine::LogLevel level);
    // The console channel of a queued level.
    static std::string ChannelOf(engine::LogLevel queuedLevel);
    // The entry text of a message written at the given local time.
    static std::string FormatEntry(const engine::LogMessage& message, const std::tm& localTime);

    // The console to print into (not owned; it must outlive the mirror or be replaced first).
    void SetSink(IDebugConsoleSink* sink) { _sink = sink; }

    // Empties the queue into the sink now (Update does this every frame).
    void Flush();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Entry {
        engine::LogLevel type;
        std::string content;
    };
    // Shared with the log callback, which may still be running on another thread after the
    // mirror has unregistered it.
    struct Queue {
        std::mutex mutex;
        std::vector<Entry> entries;
    };

    std::shared_ptr<Queue> _queue = std::make_shared<Queue>();
    // The entries being printed and one run of their texts; kept so that their storage is
    // reused frame after frame.
    std::vector<Entry> _drained;
    std::vector<std::string> _run;
    int _callbackToken = 0;
    IDebugConsoleSink* _sink = nullptr;
};
