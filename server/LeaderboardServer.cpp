/*
 * Connects the HTTP library to the ranking, token and event services. The constructor configures
 * the library and registers the routes; after that Bind must succeed before Run, which blocks
 * until Stop. Each request passes the rate limiter, then its handler, which copies the service's
 * status and JSON body into the response. Handlers run on several pool threads at once and share
 * the services and the limiter through `this`.
 */
#include "server/LeaderboardServer.h"

#include <httplib.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>

#include "protocol/AnalyticsWire.h"
#include "protocol/LeaderboardWire.h"

namespace Server {
namespace {

const std::string kJson(Protocol::kJsonContentType);

// Answers with a bare message object, for replies made here rather than by one of the services.
void SendMessage(httplib::Response& res, int status, std::string_view message) {
    nlohmann::ordered_json j;
    j["message"] = message;
    res.status = status;
    res.set_content(j.dump(), kJson.c_str());
}

}  // namespace

// The burst is twice the rate: at the default 20 per second a new address can send 40 requests at
// once before it is held to 20 a second.
LeaderboardServer::LeaderboardServer(Ranking::RankingStore& store, TokenService* tokens, EventLog* events,
                                     Settings settings)
    : _ranking(store),
      _tokens(tokens),
      _events(events),
      _limiter(settings.ratePerSecond, settings.ratePerSecond * 2),
      _http(std::make_unique<httplib::Server>()) {
    const int threads = settings.threads;
    // The library calls this when it starts listening and takes ownership of the pool. The thread
    // count is captured by value because `settings` is gone by then.
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    _http->set_payload_max_length(Protocol::kMaxRequestBytes);
    _http->set_read_timeout(5, 0);
    _http->set_write_timeout(5, 0);
    _http->set_keep_alive_timeout(5);
    _http->set_keep_alive_max_count(1000);
    // Headers and body go out in separate writes; without this, Nagle's algorithm meets the
    // client's delayed acknowledgement and kept-alive requests stall for tens of milliseconds.
    _http->set_tcp_nodelay(true);
    // The library's own options add SO_REUSEPORT, which would let a second server silently share
    // the port; SO_REUSEADDR alone still allows a quick restart. The listening socket is kept to
    // widen its backlog after binding.
    _http->set_socket_options([this](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The library runs this callback while it creates the socket, which is how Bind finds the
        // descriptor already filled in.
        _listenSocket = socket;
    });
    Routes();
}

// Defined here because the header only forward-declares httplib::Server, and the unique_ptr needs
// the complete type to delete it.
LeaderboardServer::~LeaderboardServer() = default;

void LeaderboardServer::Routes() {
    // Runs before route matching. Unhandled lets the request go on to its route, while Handled
    // sends the 429 as it stands and no route handler runs.
    _http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (_limiter.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        res.set_header("Retry-After", std::to_string(_limiter.RetryAfterSeconds()));
        SendMessage(res, 429, "too many requests");
        return httplib::Server::HandlerResponse::Handled;
    });
    // Catches whatever a handler throws, such as the runtime errors from the digest helpers. The
    // exception's text goes to the log, and the client sees just a general 500.
    _http->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            spdlog::error("request {} failed: {}", req.path, e.what());
        } catch (...) {
            spdlog::error("request {} failed", req.path);
        }
        SendMessage(res, 500, "internal error");
    });

    // One handler serves both paths and both methods, since the ranking service receives the
    // method and path and decides itself. GET is registered too, so that it reaches the service
    // instead of getting the library's 404 for an unmatched route.
    const auto ranking = [this](const httplib::Request& req, httplib::Response& res) {
        Ranking::RankingAnswer answer = _ranking.Handle(req.method, req.path, req.body);
        if (!answer.problem.empty()) spdlog::error("ranking store: {}", answer.problem);
        res.status = answer.status;
        res.set_content(std::move(answer.body), kJson.c_str());
    };
    for (const std::string_view path : {Protocol::kQueryRankPath, Protocol::kBeatGamesPath}) {
        _http->Post(std::string(path), ranking);
        _http->Get(std::string(path), ranking);
    }

    // A missing header arrives as an empty string, so it is left to Issue to judge it. Without a
    // token service the same answer record is filled here, with one code used as both HTTP status
    // and body code.
    _http->Get(std::string(Protocol::kTokenPath), [this](const httplib::Request& req, httplib::Response& res) {
        TokenAnswer answer;
        if (_tokens) {
            answer = _tokens->Issue(req.get_header_value(Protocol::kHeaderAppId.data()),
                                    req.get_header_value(Protocol::kHeaderTimestamp.data()),
                                    req.get_header_value(Protocol::kHeaderNonce.data()),
                                    req.get_header_value(Protocol::kHeaderSignature.data()), TokenService::NowMs());
        } else {
            answer.status = answer.response.code = Protocol::kCodeUnavailable;
            answer.response.message = "analytics is not configured on this server";
        }
        if (answer.status != 200)
            spdlog::warn("token request from {} refused: {}", req.remote_addr, answer.response.message);
        res.status = answer.status;
        res.set_content(Protocol::ToJson(answer.response), kJson.c_str());
    });

    _http->Post(std::string(Protocol::kEventsPath), [this](const httplib::Request& req, httplib::Response& res) {
        Protocol::EventBatchResponse answer;
        // Serialises `answer` at the moment it is called, so other members must be set before it.
        // The code becomes both the HTTP status and the code in the body.
        const auto reply = [&](int code, std::string message) {
            answer.code = code;
            answer.message = std::move(message);
            res.status = code;
            res.set_content(Protocol::ToJson(answer), kJson.c_str());
        };
        if (!_tokens || !_events) return reply(Protocol::kCodeUnavailable, "analytics is not configured on this server");
        // One reading of the clock serves both the expiry check and the stored receive time, so
        // the two agree for the whole batch.
        const std::int64_t now = TokenService::NowMs();
        // Credentials are checked before the body is parsed, so a caller without a valid token
        // costs no JSON work and learns nothing about its body.
        if (!_tokens->Verify(req.get_header_value(Protocol::kHeaderAccessKeyId.data()),
                             req.get_header_value(Protocol::kHeaderSecurityToken.data()), now))
            return reply(Protocol::kCodeUnauthorized, "missing or expired credentials");
        const Protocol::Parsed<Protocol::EventBatch> batch = Protocol::ParseEventBatch(req.body);
        if (!batch.Ok()) return reply(Protocol::kCodeBadRequest, batch.error);
        std::string error;
        if (!_events->Append(*batch.value, now, &error)) {
            spdlog::error("{}", error);
            return reply(Protocol::kCodeUnavailable, "events cannot be stored now");
        }
        // Counted once the append has succeeded, and before the reply that writes it out.
        answer.accepted = static_cast<int>(batch.value->entries.size());
        reply(Protocol::kCodeOk, "ok");
    });
}

// The two library calls report differently: the any-port call returns the chosen port or -1, the
// fixed-port call a bool, which is mapped to the port or -1. Asking for 8080 thus gives 8080 or
// -1.
int LeaderboardServer::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
    // The library listens with a backlog of 5: a burst of new connections would lose SYNs and
    // wait a second for the retry. Listening again on the bound socket only changes the backlog.
    if (bound > 0 && _listenSocket >= 0) listen(_listenSocket, SOMAXCONN);
    return bound;
}

bool LeaderboardServer::Run() { return _http->listen_after_bind(); }

void LeaderboardServer::Stop() { _http->stop(); }

}  // namespace Server
