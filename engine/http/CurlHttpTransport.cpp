/*
 * Runs HTTP transfers on one libcurl multi handle and turns their ends into completions. Begin
 * configures an easy handle and files its Transfer under the request's id; Poll drives the
 * transfers, finds each ended one through the pointer stored in its handle, reports it and deletes
 * it. Requests that could not be started wait in a separate list until the next Poll, so the
 * caller learns of them the same way as of a result.
 */
#include "engine/http/CurlHttpTransport.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>

namespace engine {
namespace {

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Owns what curl only points to while a transfer runs: the header list, the error buffer and the
// body being gathered. It lives behind a unique_ptr, so these addresses stay the same when it
// moves into the map.
struct CurlHttpTransport::Transfer {
    int id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // A body of exactly 4194304 bytes passes. One byte more ends the transfer, and the flag
        // lets Poll name the cause instead of curl's write error.
        if (transfer.body.size() + bytes > kMaxAnswerBytes) {
            transfer.tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        transfer.body.append(data, bytes);
        return bytes;
    }
};

CurlHttpTransport::CurlHttpTransport() {
    GlobalInitOnce();
    _multi = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
    // Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
    // last, as libcurl requires.
    for (auto& [id, transfer] : _transfers) curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer->easy);
    _transfers.clear();
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void CurlHttpTransport::Begin(int id, const HttpRequest& request, float timeoutSeconds) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->easy = curl_easy_init();
    if (!_multi || !transfer->easy) {
        _failedAtBegin.push_back({id, false, "curl could not create a transfer", {}});
        return;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Rounded up so that a tiny limit does not become 0, which curl reads as no limit: 0.0004 s
    // gives 1 ms, 2.5 s gives 2500.
    const long timeoutMs = std::isfinite(timeoutSeconds) && timeoutSeconds > 0 ? static_cast<long>(std::ceil(timeoutSeconds * 1000)) : 0;
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size must be set before the copy: curl then copies that many bytes, so a body may
        // contain zero bytes and need not outlive Begin.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const HttpHeader& header : request.headers) {
        const std::string line = header.name + ": " + header.value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    // curl would otherwise add "Expect: 100-continue" to larger bodies and wait for it.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), easy) != CURLM_OK) {
        _failedAtBegin.push_back({id, false, "curl refused the transfer", {}});
        return;
    }
    _transfers.emplace(id, std::move(transfer));
}

void CurlHttpTransport::Abort(int id) {
    const auto found = _transfers.find(id);
    if (found == _transfers.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), found->second->easy);
    _transfers.erase(found);
}

void CurlHttpTransport::Poll(std::vector<HttpCompletion>& finished) {
    // Handed out before the early return, since these requests have no entry in _transfers.
    for (HttpCompletion& failed : _failedAtBegin) finished.push_back(std::move(failed));
    _failedAtBegin.clear();
    if (_transfers.empty()) return;

    CURLM* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        Transfer* transfer = reinterpret_cast<Transfer*>(owner);
        if (!transfer) continue;

        HttpCompletion completion;
        completion.id = transfer->id;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            completion.delivered = true;
            completion.response.status = static_cast<int>(status);
            completion.response.body = std::move(transfer->body);
        } else if (transfer->tooLarge) {
            completion.error = "answer larger than " + std::to_string(kMaxAnswerBytes) + " bytes";
        } else {
            completion.error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
        }
        finished.push_back(std::move(completion));
        // The id is copied because erasing deletes the Transfer. The message must not be read
        // after the handle is removed, which invalidates it.
        const int id = transfer->id;
        curl_multi_remove_handle(multi, easy);
        _transfers.erase(id);
    }
}

}  // namespace engine
