#pragma once
// HttpClient: the engine's HTTP sender, one per Runtime (a RuntimeAttachment created on first
// use). Requests run without blocking the frame loop: once per frame, in FramePhase::Update after
// the components' updates, the client polls its transports and runs the callbacks of the
// requests that finished, on the game thread. A callback never runs inside Send.
//
// ---- Routes ----------------------------------------------------------------------------------
// A URL that is "embedded" or starts with "embedded/" goes to the in-process handler registered
// with SetEmbeddedHandler (EmbeddedHttpTransport: answered on a later frame, the handler sees the
// path only). Every other URL goes to the network transport: libcurl's multi interface unless
// SetNetworkTransport installed another one (tests install a double, so they need no network).
//
// ---- How a request ends ----------------------------------------------------------------------
// The callback gets an HttpResult: ok with the body for a 2xx answer; otherwise ok false with a
// one-line error — the transport's (refused, reset, …), "HTTP status 404" (with the status and
// body kept), or "no answer within 10 s" when the time-out passed first. The time-out (default
// kDefaultTimeoutSeconds, per request HttpRequest::timeoutSeconds) counts the frame loop's real
// time, and the network transport also gets it as a wall-clock limit, so a stalled server can
// never hold a request longer. A cancelled request never calls back.
//
// ---- Lifetime --------------------------------------------------------------------------------
// Requests still running when the Runtime goes are dropped without callbacks.

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/http/EmbeddedHttpTransport.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/IHttpTransport.h"

namespace engine {

class HttpClient final : public RuntimeAttachment {
public:
    using Callback = std::function<void(const HttpResult&)>;

    static constexpr float kDefaultTimeoutSeconds = 10;

    explicit HttpClient(Runtime& runtime);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& Of(Runtime& runtime) { return runtime.Attachment<HttpClient>(); }
    // The current Runtime's client; null without a Runtime.
    static HttpClient* Current();

    // ---- Requests ------------------------------------------------------------------------
    // Starts `request`; `done` (may be empty) runs once when it ends. Returns its id (> 0).
    int Send(HttpRequest request, Callback done);
    // Drops the request: it is aborted and its callback never runs. Unknown ids are ignored.
    void Cancel(int id);
    // Requests started and not yet ended or cancelled.
    int InFlight() const { return static_cast<int>(_pending.size()); }

    // ---- Settings ------------------------------------------------------------------------
    // Non-positive or non-finite values are refused (warning) and the old value stays.
    void SetDefaultTimeout(float seconds);
    float DefaultTimeout() const { return _defaultTimeout; }
    void SetEmbeddedHandler(EmbeddedHttpTransport::Handler handler);
    // Replaces the network transport for requests sent from now on; null restores libcurl.
    // Requests already running on the old one fail as a network error at the next poll.
    void SetNetworkTransport(std::unique_ptr<IHttpTransport> transport);

private:
    struct Pending {
        IHttpTransport* transport = nullptr;
        double startedAt = 0;
        float timeout = kDefaultTimeoutSeconds;
        Callback done;
    };

    void Pass();
    IHttpTransport& NetworkTransport();
    void Finish(int id, HttpResult result);

    Runtime& _runtime;
    int _systemToken = 0;
    int _nextId = 1;
    float _defaultTimeout = kDefaultTimeoutSeconds;
    EmbeddedHttpTransport _embedded;
    std::unique_ptr<IHttpTransport> _network;
    // Ordered by id, so requests that end in the same pass call back in the order they were sent.
    std::map<int, Pending> _pending;
};

}  // namespace engine
