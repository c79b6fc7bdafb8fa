#pragma once
// Where accepted analytics entries go: one JSON object per line appended to a file, each entry
// as the game built it plus "receivedAt" (the server's Unix milliseconds). A batch is written
// with one write and flushed; a batch that cannot be written whole is reported as failed.
//
// Threads: safe to call from many threads; batches never interleave.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "protocol/AnalyticsWire.h"

namespace Server {

class EventLog {
public:
    // Opens `file` for appending (creating it); null with `error` set when it cannot.
    static std::unique_ptr<EventLog> Open(const std::filesystem::path& file, std::string* error);
    ~EventLog();

    bool Append(const Protocol::EventBatch& batch, std::int64_t receivedAtMs, std::string* error);
    const std::filesystem::path& File() const { return _file; }

private:
    EventLog(std::FILE* out, std::filesystem::path file) : _out(out), _file(std::move(file)) {}

    std::FILE* _out;
    std::filesystem::path _file;
    std::mutex _mutex;
};

}  // namespace Server
