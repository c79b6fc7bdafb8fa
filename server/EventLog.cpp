/*
 * Turns each accepted batch into JSON lines and appends them to one open file. The text is built
 * before the lock is taken, so threads wait for each other only during the write and flush.
 */
#include "server/EventLog.h"

#include <cerrno>
#include <cstring>

namespace Server {

std::unique_ptr<EventLog> EventLog::Open(const std::filesystem::path& file, std::string* error) {
    std::FILE* out = std::fopen(file.c_str(), "ab");
    if (!out) {
        if (error) *error = "cannot open the event log " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<EventLog>(new EventLog(out, file));
}

EventLog::~EventLog() { std::fclose(_out); }

bool EventLog::Append(const Protocol::EventBatch& batch, std::int64_t receivedAtMs, std::string* error) {
    std::string lines;
    for (const Protocol::EventEntry& entry : batch.entries) {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        for (const auto& [key, value] : entry) line[key] = value;
        // Set after the entry's own members, so an entry that already has this key ends up with
        // the server's time.
        line["receivedAt"] = receivedAtMs;
        lines += line.dump();
        lines += '\n';
    }
    std::lock_guard lock(_mutex);
    if (std::fwrite(lines.data(), 1, lines.size(), _out) == lines.size() && std::fflush(_out) == 0) return true;
    if (error) *error = "cannot write the event log " + _file.string() + ": " + std::strerror(errno);
    // The stream stays open for later batches, so its error flag is cleared.
    std::clearerr(_out);
    return false;
}

}  // namespace Server
