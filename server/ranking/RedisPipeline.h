#pragma once
// Commands of many threads sent to one Redis over a few shared connections, pipelined: each
// connection's thread takes every command waiting, writes them all at once and reads their
// replies back in order, while commands arriving meanwhile wait for its next batch. Redis then
// serves a whole batch with one read and one write instead of a read and a write per command —
// its single thread is the scarce part of a busy server — and no caller holds a connection
// while it waits.
//
// A broken connection (Redis restarted, a read timing out) fails the commands of its batch with
// the connection's reason and is connected again for the next batch, so a restarted Redis is
// picked up without a restart of the server.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct redisContext;
struct redisReply;

namespace Ranking {

struct RedisReplyDeleter {
    void operator()(redisReply* reply) const;
};
using RedisReplyPtr = std::unique_ptr<redisReply, RedisReplyDeleter>;

class RedisPipeline {
public:
    // Connects `connections` (at least 1) connections to check the address; null with `error`
    // set ("cannot reach redis at …") when Redis cannot be reached.
    static std::unique_ptr<RedisPipeline> Open(std::string host, int port, int connections, std::string* error);
    // Answers what is still waiting, then stops the connections' threads.
    ~RedisPipeline();
    RedisPipeline(const RedisPipeline&) = delete;
    RedisPipeline& operator=(const RedisPipeline&) = delete;

    // Sends one command (its arguments as binary-safe strings) and waits for its reply; null with
    // `error` set when the connection broke or Redis cannot be reached. Safe from any thread.
    RedisReplyPtr Call(const std::vector<std::string>& args, std::string* error);

    // "host:port"
    std::string Address() const;

private:
    // One caller's command, on the caller's stack until `done`. Its own lock, so answering a
    // batch wakes each caller without them all contending for the connection's lock.
    struct Pending {
        std::string command;  // in Redis's wire form
        RedisReplyPtr reply;
        std::string error;
        std::mutex mutex;  // guards done
        bool done = false;
        std::condition_variable answered;
    };

    struct Connection {
        std::mutex mutex;  // guards queue and stopping
        std::condition_variable work;
        std::vector<Pending*> queue;
        bool stopping = false;
        redisContext* context = nullptr;  // the connection's thread alone uses it
        std::thread thread;
    };

    RedisPipeline(std::string host, int port) : _host(std::move(host)), _port(port) {}
    redisContext* Connect(std::string* error) const;
    void Serve(Connection& connection);
    // Writes the batch and reads its replies; on a broken connection the rest fail.
    void Send(Connection& connection, const std::vector<Pending*>& batch);

    std::string _host;
    int _port;
    std::vector<std::unique_ptr<Connection>> _connections;
    std::atomic<unsigned> _next = 0;
};

}  // namespace Ranking
