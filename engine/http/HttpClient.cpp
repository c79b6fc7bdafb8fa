/*
 * Gives each request an id, starts it on the transport its URL selects and reports its end. Send
 * records the request and begins it; Pass, run as a frame system, gathers completions from both
 * transports, then ends the requests that ran out of time or lost their transport. Both ways go
 * through Finish, where an id missing from the pending map means the request has already ended or
 * was cancelled.
 */
#include "engine/http/HttpClient.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/http/CurlHttpTransport.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::string SecondsText(float seconds) {
    std::string text = std::to_string(seconds);
    // Drops trailing zeros, then a bare point: 10 goes from "10.000000" to "10." to "10", while
    // 2.5 ends as "2.5".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

HttpClient::HttpClient(Runtime& runtime) : _runtime(runtime) {
    // Requests in flight are polled every frame; without any there is nothing to do.
    Runtime::SystemSchedule schedule;
    schedule.framesUntilDue = [this](const IdleSteps&, int) { return _pending.empty() ? kNeverDue : 1; };
    _systemToken = _runtime.AddSystem(FramePhase::Update, [this] { Pass(); }, std::move(schedule));
}

HttpClient::~HttpClient() {
    // The system goes first so that no pass follows the aborts; the transports are members and
    // still exist here.
    _runtime.RemoveSystem(_systemToken);
    for (auto& [id, pending] : _pending) {
        if (pending.transport) pending.transport->Abort(id);
    }
}

HttpClient* HttpClient::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &Of(*runtime) : nullptr;
}

int HttpClient::Send(HttpRequest request, Callback done) {
    const int id = _nextId++;
    Pending pending;
    pending.transport = EmbeddedHttpTransport::IsEmbeddedUrl(request.url) ? static_cast<IHttpTransport*>(&_embedded) : &NetworkTransport();
    pending.startedAt = _runtime.Clock().unscaledTimeSinceStart;
    const float timeout = request.timeoutSeconds.value_or(_defaultTimeout);
    // A request asking for a zero, negative or NaN limit gets the default instead.
    pending.timeout = std::isfinite(timeout) && timeout > 0 ? timeout : _defaultTimeout;
    pending.done = std::move(done);
    IHttpTransport* transport = pending.transport;
    _pending.emplace(id, std::move(pending));
    // Set before Begin, which stamps the request with it. With a stale frame, the next pass could
    // answer in the same frame as the send.
    _embedded.SetFrame(_runtime.Clock().frameCount);
    transport->Begin(id, request, _pending.at(id).timeout);
    return id;
}

void HttpClient::Cancel(int id) {
    const auto found = _pending.find(id);
    if (found == _pending.end()) return;
    if (found->second.transport) found->second.transport->Abort(id);
    _pending.erase(found);
}

void HttpClient::SetDefaultTimeout(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Write(LogLevel::Warning, "HttpClient: refused time-out " + std::to_string(seconds) + " s");
        return;
    }
    _defaultTimeout = seconds;
}

void HttpClient::SetEmbeddedHandler(EmbeddedHttpTransport::Handler handler) { _embedded.SetHandler(std::move(handler)); }

void HttpClient::SetNetworkTransport(std::unique_ptr<IHttpTransport> transport) {
    for (auto& [id, pending] : _pending) {
        // The aborts come before the old transport is destroyed below, since the entries point to
        // it. Embedded requests are left running.
        if (!_network || pending.transport != _network.get()) continue;
        _network->Abort(id);
        pending.transport = nullptr;  // fails at the next pass, never inside this call
    }
    _network = std::move(transport);
}

IHttpTransport& HttpClient::NetworkTransport() {
    // Created on first need, which is also how a null given to SetNetworkTransport brings curl
    // back.
    if (!_network) _network = std::make_unique<CurlHttpTransport>();
    return *_network;
}

void HttpClient::Pass() {
    if (_pending.empty()) return;
    _embedded.SetFrame(_runtime.Clock().frameCount);
    std::vector<HttpCompletion> finished;
    _embedded.Poll(finished);
    if (_network) _network->Poll(finished);

    for (HttpCompletion& completion : finished) {
        HttpResult result;
        if (!completion.delivered) {
            result.error = completion.error;
        } else {
            result.status = completion.response.status;
            result.body = std::move(completion.response.body);
            result.ok = result.status >= 200 && result.status < 300;
            if (!result.ok) result.error = "HTTP status " + std::to_string(result.status);
        }
        Finish(completion.id, std::move(result));
    }

    const double now = _runtime.Clock().unscaledTimeSinceStart;
    // Answers were handled first, so one that arrives in the pass where its limit runs out still
    // counts. Ids are collected before any is ended because callbacks may send or cancel, which
    // changes the map.
    std::vector<int> expired;
    for (const auto& [id, pending] : _pending) {
        if (!pending.transport || now - pending.startedAt >= pending.timeout) expired.push_back(id);
    }
    for (int id : expired) {
        const auto found = _pending.find(id);
        if (found == _pending.end()) continue;  // a callback above cancelled it
        HttpResult result;
        if (found->second.transport) {
            found->second.transport->Abort(id);
            result.error = "no answer within " + SecondsText(found->second.timeout) + " s";
        } else {
            result.error = "the network transport was replaced while the request ran";
        }
        Finish(id, std::move(result));
    }
}

void HttpClient::Finish(int id, HttpResult result) {
    const auto found = _pending.find(id);
    if (found == _pending.end()) return;  // cancelled meanwhile
    // The callback is moved out and its entry erased before the call, so it may send or cancel
    // freely and InFlight no longer counts this request.
    Callback done = std::move(found->second.done);
    _pending.erase(found);
    if (done) done(result);
}

}  // namespace engine
