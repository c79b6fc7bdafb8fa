#pragma once
// IHttpTransport: one way of carrying requests for HttpClient. The client owns two: the network
// one (CurlHttpTransport unless replaced, e.g. by a test double) and the in-process one
// (EmbeddedHttpTransport). A transport never blocks and never calls back by itself: the client
// begins requests, polls for finished ones once per frame and aborts the ones it gives up on.
// Game thread only.

#include <string>
#include <vector>

#include "engine/http/HttpRequest.h"

namespace engine {

// One finished request as a transport reports it.
struct HttpCompletion {
    int id = 0;
    // False when no answer arrived (connection refused, reset, transport time-out); `error` says why.
    bool delivered = false;
    std::string error;
    HttpResponse response;
};

class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    // Starts `request` under `id`; `timeoutSeconds` is a limit the transport may enforce itself
    // (the client enforces it in any case).
    virtual void Begin(int id, const HttpRequest& request, float timeoutSeconds) = 0;
    // Forgets the request; it is never reported. Unknown ids are ignored.
    virtual void Abort(int id) = 0;
    // Appends the requests that finished since the last poll to `finished`.
    virtual void Poll(std::vector<HttpCompletion>& finished) = 0;
};

}  // namespace engine
