#include "services/analytics/AppEventsAnalyticsUtils.h"

#include <cstdio>
#include <ctime>

#include "config/GameConfig.h"
#include "engine/http/Md5.h"
#include "engine/random/Random.h"
#include "framework/common/Logger.h"
#include "services/web/WebHelper.h"

namespace {

constexpr int kChinaOffsetSeconds = 8 * 3600;

void ReadString(const nlohmann::json& json, const char* key, std::string& out) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return;
    if (!found->is_string()) throw nlohmann::json::type_error::create(302, std::string("member '") + key + "' must be a string", &json);
    out = found->get<std::string>();
}

}  // namespace

void from_json(const nlohmann::json& json, AppEventsAnalyticsUtils::InternalData& data) {
    if (json.is_null()) return;
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "member 'data' must be an object", &json);
    ReadString(json, "ErrorCode", data.ErrorCode);
    ReadString(json, "AccessKeyId", data.AccessKeyId);
    ReadString(json, "AccessKeySecret", data.AccessKeySecret);
    ReadString(json, "SecurityToken", data.SecurityToken);
    ReadString(json, "Expiration", data.Expiration);
}

void from_json(const nlohmann::json& json, AppEventsAnalyticsUtils::AppEventsResponse& response) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "AppEventsResponse must be a JSON object", &json);
    const auto code = json.find("code");
    if (code == json.end() || !code->is_number_integer())
        throw nlohmann::json::type_error::create(302, "member 'code' must be an integer", &json);
    response.code = code->get<int32_t>();
    ReadString(json, "message", response.message);
    if (const auto data = json.find("data"); data != json.end()) response.data = data->get<AppEventsAnalyticsUtils::InternalData>();
}

int64_t AppEventsAnalyticsUtils::GetChinaTicks(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // The UTC+8 wall clock of `time`, less the UTC+8 wall clock of the epoch's 08:00.
    const int64_t chinaWallMs = duration_cast<milliseconds>(time.time_since_epoch()).count() + kChinaOffsetSeconds * 1000LL;
    return chinaWallMs - kChinaOffsetSeconds * 1000LL;
}

std::string AppEventsAnalyticsUtils::MD5String(std::string_view text) { return engine::Md5Hex(text); }

engine::HttpRequest AppEventsAnalyticsUtils::MakeTokenRequest(const std::string& uri, const std::string& id, const std::string& secret,
                                                              int64_t timestamp, int nonce) {
    const std::string timestampText = std::to_string(timestamp);
    const std::string nonceText = std::to_string(nonce);
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Get;
    request.url = uri;
    request.headers.push_back({std::string(HEADER_CONTENT_TYPE_KEY), std::string(ContentType)});
    request.headers.push_back({std::string(HEADER_APP_ID_KEY), id});
    request.headers.push_back({std::string(HEADER_TIMESTAMP_KEY), timestampText});
    request.headers.push_back({std::string(HEADER_NONCE_KEY), nonceText});
    request.headers.push_back({std::string(HEADER_SIGNATURE_KEY), MD5String(id + secret + timestampText + nonceText)});
    return request;
}

std::optional<std::chrono::system_clock::time_point> AppEventsAnalyticsUtils::ParseExpiration(std::string_view text) {
    const std::string value(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    if (std::sscanf(value.c_str(), "%4d-%2d-%2d%*1[T ]%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &consumed) != 6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    std::string_view rest = text.substr(static_cast<size_t>(consumed));
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') rest.remove_prefix(1);
    }
    int offsetSeconds = kChinaOffsetSeconds;
    if (rest == "Z") {
        offsetSeconds = 0;
    } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':') {
        int offsetHours = 0, offsetMinutes = 0;
        if (std::sscanf(std::string(rest.substr(1)).c_str(), "%2d:%2d", &offsetHours, &offsetMinutes) != 2) return std::nullopt;
        offsetSeconds = (rest[0] == '-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    const std::time_t utc = timegm(&parts) - offsetSeconds;
    return std::chrono::system_clock::from_time_t(utc);
}

int AppEventsAnalyticsUtils::ValiditySeconds(std::chrono::system_clock::time_point expiration, std::chrono::system_clock::time_point now) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(expiration - now).count();
    const long long valid = whole - kRenewAheadSeconds;
    return valid > 0 ? static_cast<int>(std::min<long long>(valid, 365LL * 24 * 3600)) : 0;
}

void AppEventsAnalyticsUtils::OnTokenAnswer(const AppEventsResponse& response, std::chrono::system_clock::time_point now,
                                            const OnRequestToken& onRequestToken) {
    if (response.code != 200) {
        Logger::ErrorFormat("数据打点请求Token失败,web错误code: {0}", response.code);
        onRequestToken({}, {}, {}, 0);
        return;
    }
    const auto expiration = ParseExpiration(response.data.Expiration);
    if (!expiration) {
        Logger::Error("数据打点Token的Expiration无法读取: " + response.data.Expiration);
        onRequestToken({}, {}, {}, 0);
        return;
    }
    onRequestToken(response.data.AccessKeyId, response.data.AccessKeySecret, response.data.SecurityToken, ValiditySeconds(*expiration, now));
}

void AppEventsAnalyticsUtils::RequestToken(const std::string& uri, const std::string& id, const std::string& secret,
                                           OnRequestToken onRequestToken) {
    if (!onRequestToken) return;
    if (uri.empty()) {
        const GameConfig& config = GameConfig::Ins();
        onRequestToken(config.EventsAnalyticsAccessKeyId(), config.EventsAnalyticsAccessKeySecret(), {}, kFallbackValiditySeconds);
        return;
    }
    WebHelper* web = WebHelper::Ins();
    if (!web) {
        onRequestToken({}, {}, {}, 0);
        return;
    }
    const int64_t timestamp = GetChinaTicks(std::chrono::system_clock::now());
    const int nonce = engine::Random::Range(kNonceMin, kNonceEnd);
    web->Send<AppEventsResponse>(
        MakeTokenRequest(uri, id, secret, timestamp, nonce),
        [onRequestToken](AppEventsResponse response) { OnTokenAnswer(response, std::chrono::system_clock::now(), onRequestToken); }, false,
        // A request that failed (already logged) is answered as a refusal, so renewal retries.
        [onRequestToken] { onRequestToken({}, {}, {}, 0); });
}
