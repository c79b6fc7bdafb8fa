/*
 * Call puts the address of a Pending on its own stack into one connection's queue and sleeps until
 * it is marked done. That connection's Serve thread swaps the queue out, and Send writes the batch
 * and hands the replies back by position: Redis answers a connection's commands in order, so reply
 * i belongs to command i. The queue is shared under the connection's mutex, while the hiredis
 * context belongs to the running thread. No Call may start once destruction has begun, as its
 * command could wait for a thread that is gone.
 */
#include "server/ranking/RedisPipeline.h"

#include <hiredis/hiredis.h>
#include <sys/time.h>

namespace Ranking {

void RedisReplyDeleter::operator()(redisReply* reply) const { freeReplyObject(reply); }

std::unique_ptr<RedisPipeline> RedisPipeline::Open(std::string host, int port, int connections, std::string* error) {
    std::unique_ptr<RedisPipeline> pipeline(new RedisPipeline(std::move(host), port));
    for (int i = 0; i < std::max(1, connections); ++i) {
        auto connection = std::make_unique<Connection>();
        connection->context = pipeline->Connect(error);
        if (!connection->context) return nullptr;  // the connections made so far stop with `pipeline`
        Connection& c = *connection;
        // The list owns the Connection on the heap, so `c` stays valid when the vector grows.
        pipeline->_connections.push_back(std::move(connection));
        c.thread = std::thread([p = pipeline.get(), &c] { p->Serve(c); });
    }
    return pipeline;
}

RedisPipeline::~RedisPipeline() {
    for (const std::unique_ptr<Connection>& c : _connections) {
        {
            std::lock_guard lock(c->mutex);
            c->stopping = true;
        }
        c->work.notify_one();
        // Serve returns once its queue is empty, so joining waits for the last batch; the context
        // may be freed after that.
        c->thread.join();
        if (c->context) redisFree(c->context);
    }
}

std::string RedisPipeline::Address() const { return _host + ":" + std::to_string(_port); }

redisContext* RedisPipeline::Connect(std::string* error) const {
    // Two seconds for connecting and, set again below, for reads and writes: a slower reply counts
    // as a broken connection.
    const timeval timeout{2, 0};
    redisContext* c = redisConnectWithTimeout(_host.c_str(), _port, timeout);
    if (!c || c->err) {
        if (error) *error = "cannot reach redis at " + Address() + ": " + (c ? c->errstr : "out of memory");
        if (c) redisFree(c);
        return nullptr;
    }
    redisSetTimeout(c, timeout);
    return c;
}

RedisReplyPtr RedisPipeline::Call(const std::vector<std::string>& args, std::string* error) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    argv.reserve(args.size());
    lengths.reserve(args.size());
    for (const std::string& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    Pending pending;
    char* formatted = nullptr;
    const int length = redisFormatCommandArgv(&formatted, static_cast<int>(argv.size()), argv.data(), lengths.data());
    if (length < 0) {
        if (error) *error = "redis command could not be formatted";
        return nullptr;
    }
    pending.command.assign(formatted, static_cast<std::size_t>(length));
    redisFreeCommand(formatted);

    // Round robin: with three connections the calls go 0, 1, 2, 0. The mutex orders the data, so
    // the counter can be relaxed.
    Connection& c = *_connections[_next.fetch_add(1, std::memory_order_relaxed) % _connections.size()];
    {
        std::lock_guard lock(c.mutex);
        c.queue.push_back(&pending);
    }
    c.work.notify_one();
    std::unique_lock lock(pending.mutex);
    pending.answered.wait(lock, [&] { return pending.done; });
    // An error reply from Redis is still a reply: `error` stays untouched and the caller must
    // check the reply's type.
    if (!pending.reply && error) *error = pending.error;
    return std::move(pending.reply);
}

void RedisPipeline::Serve(Connection& c) {
    std::vector<Pending*> batch;
    while (true) {
        {
            std::unique_lock lock(c.mutex);
            c.work.wait(lock, [&] { return c.stopping || !c.queue.empty(); });
            if (c.queue.empty()) return;  // stopping, and nobody waits
            batch.swap(c.queue);
        }
        Send(c, batch);
        for (Pending* p : batch) {
            // Notified under the caller's lock: the caller cannot leave (and free `p`) before.
            std::lock_guard lock(p->mutex);
            p->done = true;
            p->answered.notify_one();
        }
        batch.clear();
    }
}

void RedisPipeline::Send(Connection& c, const std::vector<Pending*>& batch) {
    // Replies before `from` are kept. If the third of five replies breaks, `from` is 2: commands 0
    // and 1 succeed, 2 to 4 fail, though Redis may have executed them.
    const auto fail = [&](std::size_t from, const std::string& why) {
        for (std::size_t i = from; i < batch.size(); ++i) batch[i]->error = why;
        if (c.context) redisFree(c.context);
        c.context = nullptr;
    };
    if (!c.context) {
        std::string why;
        c.context = Connect(&why);
        if (!c.context) return fail(0, why);
    }
    for (Pending* p : batch) redisAppendFormattedCommand(c.context, p->command.data(), p->command.size());
    // Appending only filled hiredis's buffer; one write may send part of it, so this repeats until
    // the buffer is empty.
    for (int written = 0; !written;) {
        if (redisBufferWrite(c.context, &written) != REDIS_OK)
            return fail(0, "redis at " + Address() + ": " + c.context->errstr);
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(c.context, &reply) != REDIS_OK || !reply)
            return fail(i, "redis at " + Address() + ": " + (c.context->err ? c.context->errstr : "no reply"));
        batch[i]->reply.reset(static_cast<redisReply*>(reply));
    }
}

}  // namespace Ranking
