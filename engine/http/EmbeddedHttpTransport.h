#pragma once
// EmbeddedHttpTransport: the in-process route. Requests go to a handler function registered at
// start-up instead of the network, and are answered on a later frame than the one that sent them,
// as a real request would be. The handler sees the request with `url` reduced to its path
// ("embedded/tarn/queryRank" arrives as "/tarn/queryRank"). Without a handler, or when the
// handler throws, the request fails as a network error would.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http/IHttpTransport.h"

namespace engine {

class EmbeddedHttpTransport final : public IHttpTransport {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // The base address that selects this route.
    static constexpr std::string_view kBase = "embedded";
    // Whether `url` is "embedded" or starts with "embedded/".
    static bool IsEmbeddedUrl(std::string_view url);

    void SetHandler(Handler handler) { _handler = std::move(handler); }
    bool HasHandler() const { return static_cast<bool>(_handler); }

    // `currentFrame` is the frame the request was sent in; Poll answers it from a later frame on.
    void SetFrame(int currentFrame) { _frame = currentFrame; }

    void Begin(int id, const HttpRequest& request, float timeoutSeconds) override;
    void Abort(int id) override;
    void Poll(std::vector<HttpCompletion>& finished) override;

private:
    struct Pending {
        int id = 0;
        int sentInFrame = 0;
        HttpRequest request;
    };

    Handler _handler;
    int _frame = 0;
    std::vector<Pending> _pending;
};

}  // namespace engine
