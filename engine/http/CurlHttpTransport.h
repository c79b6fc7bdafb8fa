#pragma once
// CurlHttpTransport: requests over the network through libcurl's multi interface. Begin adds an
// easy handle to the multi handle; Poll lets curl do whatever is ready without waiting and
// collects the finished transfers. Each transfer carries its own wall-clock limit
// (CURLOPT_TIMEOUT_MS) and a cap on the answer's size; only http and https are accepted.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/http/IHttpTransport.h"

namespace engine {

class CurlHttpTransport final : public IHttpTransport {
public:
    // Answers longer than this fail the request rather than grow without bound.
    static constexpr std::size_t kMaxAnswerBytes = 4 * 1024 * 1024;

    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void Begin(int id, const HttpRequest& request, float timeoutSeconds) override;
    void Abort(int id) override;
    void Poll(std::vector<HttpCompletion>& finished) override;

private:
    struct Transfer;

    void* _multi = nullptr;
    std::map<int, std::unique_ptr<Transfer>> _transfers;
    // Requests that failed before curl saw them; reported by the next Poll.
    std::vector<HttpCompletion> _failedAtBegin;
};

}  // namespace engine
