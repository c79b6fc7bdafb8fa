#pragma once
// The plain records of one HTTP exchange as the game sees it: what is sent (HttpRequest), what a
// server or an in-process handler answered (HttpResponse) and how the exchange ended for the
// caller (HttpResult). No transport type shows through them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // "http://host:port/path", or "embedded/path" for the in-process route (see HttpClient).
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    // Seconds after which the request fails as a network error; none: the client's default.
    std::optional<float> timeoutSeconds;

    // The value of the first header named `name` (compared without case), or none.
    std::optional<std::string_view> Header(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::vector<HttpHeader> headers;
};

// How a request ended. `ok` only for a completed exchange with a 2xx status; otherwise `error`
// says why in one line (network failure, time-out, HTTP status, answer too large) and `status`
// holds the HTTP status when the server answered (0 when it did not).
struct HttpResult {
    bool ok = false;
    int status = 0;
    std::string body;
    std::string error;
};

const char* HttpMethodName(HttpMethod method);

}  // namespace engine
