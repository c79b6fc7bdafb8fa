#pragma once
// AppEventsAnalyticsUtils: obtaining the temporary credentials the analytics log sink needs from
// the token server. RequestToken signs a GET with the application id and secret:
//   timestamp  GetChinaTicks(now): milliseconds since 1970-01-01 08:00 on the UTC+8 clock
//   nonce      a random whole number in [10000000, 99999999)
//   signature  MD5String(appId + appSecret + timestamp + nonce), 32 lowercase hex digits
// and answers with access key id, access key secret, security token and the whole seconds they
// stay valid (until Expiration, less 10 s, at least 0). The request and its answer are the shared
// wire records of protocol/AnalyticsWire.h, read by its parse function. A refused or unreadable
// answer, and a
// request that fails altogether, answer empty values and 0, so the caller can retry. Without a
// token server address the configured fallback pair answers at once, valid for 600 s, with no
// security token. The secret is only hashed; nothing here logs it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/http/HttpRequest.h"
#include "protocol/AnalyticsWire.h"

class AppEventsAnalyticsUtils {
public:
    static constexpr std::string_view HEADER_CONTENT_TYPE_KEY = "Content-Type";
    static constexpr std::string_view HEADER_APP_ID_KEY = Protocol::kHeaderAppId;
    static constexpr std::string_view HEADER_TIMESTAMP_KEY = Protocol::kHeaderTimestamp;
    static constexpr std::string_view HEADER_NONCE_KEY = Protocol::kHeaderNonce;
    static constexpr std::string_view HEADER_SIGNATURE_KEY = Protocol::kHeaderSignature;
    static constexpr int kFallbackValiditySeconds = 600;
    // Renewal starts this long before the credentials expire.
    static constexpr int kRenewAheadSeconds = 10;

    // The token server's answer.
    using InternalData = Protocol::InternalData;
    using AppEventsResponse = Protocol::AppEventsResponse;

    using OnRequestToken = std::function<void(const std::string& accessKeyId, const std::string& accessKeySecret,
                                              const std::string& securityToken, int validSeconds)>;

    static void RequestToken(const std::string& uri, const std::string& id, const std::string& secret, OnRequestToken onRequestToken);
    // The answer's credentials and validity as RequestToken reports them, `now` being the time
    // the answer arrived.
    static void OnTokenAnswer(const AppEventsResponse& response, std::chrono::system_clock::time_point now,
                              const OnRequestToken& onRequestToken);

    // Milliseconds from 1970-01-01 08:00 to `time`, both read on the UTC+8 clock — which is the
    // Unix time of `time` in milliseconds, whatever zone the device is set to.
    static int64_t GetChinaTicks(std::chrono::system_clock::time_point time);
    static std::string MD5String(std::string_view text);
    // The signed token request.
    static engine::HttpRequest MakeTokenRequest(const std::string& uri, const std::string& id, const std::string& secret,
                                                int64_t timestamp, int nonce);
    // Whole seconds from `now` to `expiration`, less kRenewAheadSeconds, at least 0.
    static int ValiditySeconds(std::chrono::system_clock::time_point expiration, std::chrono::system_clock::time_point now);
};
