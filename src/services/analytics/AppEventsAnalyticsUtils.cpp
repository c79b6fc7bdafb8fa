/*
 * Obtains temporary credentials and reports them through a callback. RequestToken either answers
 * at once from GameConfig or signs a request, sends it through WebHelper and lets OnTokenAnswer
 * turn the reply into credentials and a validity in seconds. Failures travel the same path as
 * empty texts and 0, so a caller has one callback to handle and tells the outcomes apart by the
 * values.
 */
#include "services/analytics/AppEventsAnalyticsUtils.h"

#include <algorithm>
#include <optional>

#include "config/GameConfig.h"
#include "engine/http/Md5.h"
#include "engine/random/Random.h"
#include "framework/common/Logger.h"
#include "services/web/WebHelper.h"

namespace {

constexpr int kChinaOffsetSeconds = 8 * 3600;

}  // namespace

int64_t AppEventsAnalyticsUtils::GetChinaTicks(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // The UTC+8 wall clock of `time`, less the UTC+8 wall clock of the epoch's 08:00.
    const int64_t chinaWallMs = duration_cast<milliseconds>(time.time_since_epoch()).count() + kChinaOffsetSeconds * 1000LL;
    // The offset added above cancels out here: one second after the Unix epoch gives 1000 +
    // 28800000 - 28800000 = 1000.
    return chinaWallMs - kChinaOffsetSeconds * 1000LL;
}

std::string AppEventsAnalyticsUtils::MD5String(std::string_view text) { return engine::Md5Hex(text); }

engine::HttpRequest AppEventsAnalyticsUtils::MakeTokenRequest(const std::string& uri, const std::string& id, const std::string& secret,
                                                              int64_t timestamp, int nonce) {
    // Each number is turned into text once, so the header and the signature input carry the same
    // digits.
    const std::string timestampText = std::to_string(timestamp);
    const std::string nonceText = std::to_string(nonce);
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Get;
    request.url = uri;
    request.headers.push_back({std::string(HEADER_CONTENT_TYPE_KEY), std::string(Protocol::kJsonContentType)});
    request.headers.push_back({std::string(HEADER_APP_ID_KEY), id});
    request.headers.push_back({std::string(HEADER_TIMESTAMP_KEY), timestampText});
    request.headers.push_back({std::string(HEADER_NONCE_KEY), nonceText});
    // The secret enters only the hash input; the id, timestamp and nonce also travel as headers.
    request.headers.push_back({std::string(HEADER_SIGNATURE_KEY), MD5String(Protocol::SignatureInput(id, secret, timestampText, nonceText))});
    return request;
}

int AppEventsAnalyticsUtils::ValiditySeconds(std::chrono::system_clock::time_point expiration, std::chrono::system_clock::time_point now) {
    // The cast cuts fractions off: 600.9 seconds left count as 600, which gives 590 after the 10
    // seconds of lead.
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(expiration - now).count();
    const long long valid = whole - kRenewAheadSeconds;
    // Ten seconds or less left gives 0. The cap of 365 days, 31536000 seconds, is applied before
    // the cast so the value fits an int.
    return valid > 0 ? static_cast<int>(std::min<long long>(valid, 365LL * 24 * 3600)) : 0;
}

void AppEventsAnalyticsUtils::OnTokenAnswer(const AppEventsResponse& response, std::chrono::system_clock::time_point now,
                                            const OnRequestToken& onRequestToken) {
    if (response.code != Protocol::kCodeOk) {
        Logger::ErrorFormat("数据打点请求Token失败,web错误code: {0}", response.code);
        onRequestToken({}, {}, {}, 0);
        return;
    }
    // The protocol's parse already refused a success without a readable Expiration; an answer
    // made some other way is checked here too.
    const std::optional<int64_t> expiration = Protocol::ParseExpiration(response.data.Expiration);
    if (!expiration) {
        Logger::Error("数据打点Token的Expiration无法读取: " + response.data.Expiration);
        onRequestToken({}, {}, {}, 0);
        return;
    }
    onRequestToken(response.data.AccessKeyId, response.data.AccessKeySecret, response.data.SecurityToken,
                   ValiditySeconds(std::chrono::system_clock::time_point(std::chrono::seconds(*expiration)), now));
}

void AppEventsAnalyticsUtils::RequestToken(const std::string& uri, const std::string& id, const std::string& secret,
                                           OnRequestToken onRequestToken) {
    if (!onRequestToken) return;
    // This branch calls back before RequestToken returns, so the caller's state must be ready by
    // then. The empty security token marks the pair as the configured one.
    if (uri.empty()) {
        const GameConfig& config = GameConfig::Ins();
        onRequestToken(config.EventsAnalyticsAccessKeyId(), config.EventsAnalyticsAccessKeySecret(), {}, kFallbackValiditySeconds);
        return;
    }
    WebHelper* web = WebHelper::Ins();
    // Without a WebHelper the refusal is also reported synchronously.
    if (!web) {
        onRequestToken({}, {}, {}, 0);
        return;
    }
    const int64_t timestamp = GetChinaTicks(std::chrono::system_clock::now());
    const int nonce = engine::Random::Range(static_cast<int>(Protocol::kNonceMin), static_cast<int>(Protocol::kNonceEnd));
    // Both lambdas hold their own copy of the callback, as the answer can come after this call has
    // returned. The current time is read when the answer arrives, so time spent waiting is not
    // counted as validity.
    web->Send(
        MakeTokenRequest(uri, id, secret, timestamp, nonce), Protocol::ParseAppEventsResponse,
        [onRequestToken](AppEventsResponse response) { OnTokenAnswer(response, std::chrono::system_clock::now(), onRequestToken); }, false,
        // A request that failed (already logged) is answered as a refusal, so renewal retries.
        [onRequestToken] { onRequestToken({}, {}, {}, 0); });
}
